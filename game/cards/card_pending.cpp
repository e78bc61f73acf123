// Stand-ins for the card's motion and hover until they land; card_motion.cpp and card_hover.cpp replace this file.
#include "game/cards/card.h"

namespace game {

void card::goToStart(bool) {}
eng::Routine card::goToStartC() { co_return; }
eng::Routine card::setSg() { co_return; }
void card::motionStep() {}
void card::OnPointerEnter(eng::PointerEventData&) {}
void card::OnPointerExit(eng::PointerEventData&) {}
eng::Routine card::animScale() { co_return; }
eng::Routine card::setFlagHoverToFalse() { co_return; }

}  // namespace game

#include "game/match/game_manager.h"

namespace game {

void gameManager::goToStartAll() {}

}  // namespace game
