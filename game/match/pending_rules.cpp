// Stand-ins for the round, the end of the match, the bot, the event effects and the faces until those
// rules land; the resolution code replaces this file.
#include "game/match/game_manager.h"

namespace game {

eng::Routine gameManager::podsvetca() { co_return; }
eng::Routine gameManager::goToSlider(eng::Ref<eng::GameObject>, eng::Ref<eng::GameObject>) { co_return; }
eng::Routine gameManager::goToSliderBot(eng::Ref<eng::GameObject>, eng::Ref<eng::GameObject>) { co_return; }
eng::Routine gameManager::sliderAnimate() { co_return; }
eng::Routine gameManager::animateSlider(eng::Ref<eng::Slider>, int, int) { co_return; }
eng::Routine gameManager::animateRespectWithdraw(eng::Ref<eng::Slider>) { co_return; }
void gameManager::CheckEndgame() {}
eng::Routine gameManager::botPlay() { co_return; }
int gameManager::botChooseCard() { return 0; }
eng::Routine gameManager::botCardActive(eng::Ref<eng::GameObject>) { co_return; }
eng::Routine gameManager::scaleTo(eng::Ref<eng::GameObject>, float) { co_return; }
void gameManager::Education4_1_AcivateBot() {}
void gameManager::examinationSubject() {}
void gameManager::destroySubject() { flagPlaying = true; }
eng::Routine gameManager::drop2cards() {
    flagPlaying = true;
    co_return;
}
eng::Routine gameManager::dismissPerson() { co_return; }
void gameManager::UpdateFaces() {}

}  // namespace game
