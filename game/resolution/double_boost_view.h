#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class gameManager;
class FaceSpriteChanger;

// Marks every stat card in the boosted side's hand as boosted and shows a glad face for a few seconds.
class DoubleBoostView : public eng::Component {
public:
    eng::Ref<game::gameManager> _gameManager;
    eng::Ref<FaceSpriteChanger> faceSpriteChanger;

    void OnEnable() override;
    void OnDisable() override;

    void OnPlayerCardBoost(bool isBoost);
    void OnBotCardBoost(bool isBoost);
    // After 1.2 s a glad face for 5 s, then the faces for the current bars.
    eng::Routine ResetFacesToActual(bool isGameScene, bool isBot);

private:
    eng::Ref<game::gameManager> subscribedTo_;
};

}  // namespace game
