#include "game/cards/translate_to.h"

#include "game/cards/card.h"

#include <algorithm>

namespace game {

void translateTo::OnPointerEnter(eng::PointerEventData& e) {
    card* c = gestureCard(e);
    if (!c || !c->flagHover || !c->isActiveAndEnabled()) return;
    // Only a card of the hand: the table's and the bot's cards stay where they are.
    const auto slot = c->transform().parent();
    if (!slot || std::find(myCards.begin(), myCards.end(), slot) == myCards.end()) return;
    c->lift(e, transform().position().z);
}

}  // namespace game
