/*
 * Turns a drop or a tap on the table into a played card. A dropped person card is replaced by a
 * fresh copy on personPointMy, and an empty stat card is then put on playerPoint; the manager is
 * told of both through cardPersonMy and cardMy. Stat cards are ignored by the drop, but one
 * waiting in the manager's tapLifted is played by a tap.
 */
#include "game/cards/drop_table.h"

#include "game/cards/card.h"
#include "game/cards/person_card.h"
#include "game/match/game_manager.h"
#include "game/shell/player_settings.h"

#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"

namespace game {

namespace {
const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
}

void DropTable::OnDrop(eng::PointerEventData& e) {
    auto dragged = e.pointerDrag;
    if (!dragged || dragged->GetComponent<card>()) return;
    auto* c = dragged->GetComponent<personCard>();
    // A card already lying on the point is left alone, since the clearing below would destroy it
    // together with the point's other children.
    if (personPointMy)
        for (auto& child : personPointMy->transform().children())
            if (child && c && child->GetComponent<personCard>() == c) return;
    if (!c || !personPointMy) return;

    // Walks a copy of the child list, so that destroying children cannot disturb the loop.
    for (auto child : std::vector(personPointMy->transform().children()))
        if (child) scene().Destroy(*child);
    if (c->isBot) return;

    // The hand entry that referred to the dragged card now holds a destroyed object: its slot is refilled.
    auto& placedObject = scene().Instantiate(*dragged, dragged->transform().position(), dragged->transform().rotation());
    scene().Destroy(*dragged);
    if (auto* placed = placedObject.GetComponent<personCard>()) {
        placed->transform().setRotation(kNoRotation);
        // OnBeginDrag turned raycasts off on the dragged card this one was copied from.
        if (placed->cg) placed->cg->blocksRaycasts = true;
        placed->isDraggable = false;
        if (gameManager) gameManager->cardPersonMy = placed;
        // The parent comes first: the position and scale set next are relative to it.
        placed->transform().setParent(personPointMy);
        placed->transform().localPosition = glm::vec3(0.0f);
        placed->transform().localScale = glm::vec3(0.8f);
        placed->placedOnTable = true;
        placed->showFace(true);  // drawn at about half its size on its point
        // At scale 0.8 personCard::Update would pick the full face again (its limit is 0.7), so
        // the hand face set above holds only while Update does not run.
        placed->setEnabled(false);
    }

    if (!cardPrefab || !playerPoint) return;
    auto& placeholderObject =
        scene().Instantiate(*cardPrefab, playerPoint->transform().position(), playerPoint->transform().rotation());
    auto* placeholder = placeholderObject.GetComponent<card>();
    if (!placeholder) return;
    placeholder->type = false;
    placeholder->empty = true;
    placeholderObject.transform().setParent(playerPoint);
    placeholderObject.transform().localScale = glm::vec3(0.0f);
    placeholderObject.transform().localPosition = glm::vec3(0.0f);
    if (gameManager) gameManager->cardMy = placeholder;
    placeholder->updateCard(std::nullopt, gameManager);
}

void DropTable::OnPointerClick(eng::PointerEventData&) {
    if (!gameManager || !playerPoint) return;
    card* lifted = gameManager->tapLifted.get();
    if (!lifted || !readPlayerSettings(runtime().settings()).tapToPlay) return;
    // Forgotten before the check below, so one tap uses up the lifted card even when it cannot be
    // played.
    gameManager->tapLifted = nullptr;
    if (!lifted->playableFromHand()) return;
    lifted->transform().localScale = glm::vec3(0.8f);
    if (lifted->cg) lifted->cg->blocksRaycasts = false;
    lifted->playOnTable(playerPoint);
}

void DropTable::OnPointerEnter(eng::PointerEventData&) { flagCollisionCard = true; }

void DropTable::OnPointerExit(eng::PointerEventData&) {
    flagCollisionCard = false;
    personCardHov = nullptr;
    cardHov = nullptr;
}

}  // namespace game
