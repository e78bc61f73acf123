/*
 * Copies the position only; without a target the object stays put.
 */
#include "game/cards/go_to_elem.h"

namespace game {

void goToElem::Start() {
    if (target) transform().setPosition(target->transform().position());
}

}  // namespace game
