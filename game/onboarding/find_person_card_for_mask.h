#pragma once
// While the person-card panel is up: aims the arrow at the player's person card and lifts its hand slot
// above the dark layer; puts the slot back when the panel goes.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <vector>

namespace game {

class gameManager;
class StartTutorial;

class FindPersonCardForMask : public eng::Component {
public:
    eng::Ref<eng::GameObject> animatedArrow;
    eng::Ref<gameManager> GameManager;
    eng::Ref<StartTutorial> startTutorial;
    int personIndex = 0;  // the hand slot lifted last

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<int> lifted_;  // every slot lifted while shown, so each one goes home
};

}  // namespace game
