/*
 * Asks a card let go over this zone to return to its start: a stat card only while its `type` is
 * false, a person card only when it is not the bot's.
 */
#include "game/cards/drop_scene.h"

#include "game/cards/card.h"
#include "game/cards/person_card.h"

#include "engine/core/game_object.h"

namespace game {

void dropScene::OnDrop(eng::PointerEventData& e) {
    auto dragged = e.pointerDrag;
    if (!dragged) return;
    if (auto* c = dragged->GetComponent<card>()) {
        if (!c->type) c->goToStart(false);
        return;
    }
    if (auto* p = dragged->GetComponent<personCard>())
        if (!p->isBot) p->goToStart();
}

}  // namespace game
