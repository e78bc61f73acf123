// Stand-ins for the match screen's controls and the review prompt until they land; the match shell
// code replaces this file.
#include "game/match/game_manager.h"

namespace game {

void gameManager::restart() {}
void gameManager::Exit() {}
void gameManager::ShowPanelExit() {}
void gameManager::ShowPanelHelp() {}
void gameManager::ClosePanel1() {}
void gameManager::ClosePanel3() {}
void gameManager::ClosePanel4() {}
void gameManager::ClosePanel6() {}
eng::Routine gameManager::TryInappReview() { co_return; }
eng::Routine gameManager::ReviewAndroidRequestInfo() { co_return; }

}  // namespace game
