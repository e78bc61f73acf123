/*
 * Polls the entrance animation each frame and relays its first enabled frame to the menu's
 * PlaySounds.
 */
#include "game/shell/main_menu_sound.h"

namespace game {

void MainMenuSound::PlayMainMenuSound() {
    if (mainMenu) mainMenu->PlaySounds(true);
}

void MainMenuSound::Update() {
    if (played_ || !entrance || !entrance->enabled()) return;
    played_ = true;
    PlayMainMenuSound();
}

}  // namespace game
