#pragma once
#include "engine/anim/animation.h"
#include "game/shell/main_menu.h"

namespace game {

// Plays the menu's entrance sounds. Our clips carry no events, so the relay fires itself once, in the
// first frame in which the menu's entrance animation (`entrance`) is switched on.
class MainMenuSound : public eng::Component {
public:
    eng::Ref<game::mainMenu> mainMenu;
    eng::Ref<eng::Animation> entrance;

    void PlayMainMenuSound();
    void Update() override;

private:
    bool played_ = false;
};

}  // namespace game
