#pragma once
// The line above the player's hand that says whose move it is.
#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace game {

class gameManager;

class TurnCue : public eng::Component {
public:
    eng::Ref<gameManager> manager;
    eng::Ref<eng::Text> label;
    bool warden = false;  // the player is the Warden: the bot is the Prisoner

    // Asked every frame, so a language chosen in the middle of a match shows at once.
    void Update() override;
};

}  // namespace game
