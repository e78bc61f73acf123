// A first person card: shows its record. Its drag, hover and zoom replace this file.
#include "game/cards/person_card.h"

#include "engine/core/scene.h"
#include "game/match/game_manager.h"

#include <string>
#include <utility>

namespace game {

void personCard::Start() {
    if (auto m = scene().FindWithTag("manager")) gameManager = m->GetComponent<game::gameManager>();
    if (gameManager && gameManager->sceneIndex() == 2) std::swap(сards, сardsBot);
    ActivatePersonCardBack(true);
    initialParent = transform().parent();
    cg = GetComponent<eng::CanvasGroup>();
    updateCard();
}

const сardPersonInfo* personCard::record() const {
    const auto& list = isBot ? сardsBot : сards;
    if (cardId < 0 || cardId >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<size_t>(cardId)];
}

void personCard::updateCard() {
    const сardPersonInfo* r = record();
    if (!r) return;
    hp = r->hp;
    publicity = r->publicity;
    respect = r->respect;
    if (auto* s = sprite.get()) s->sprite = r->img;
    if (auto* s = sprite2.get()) s->sprite = r->img2;
    if (auto* s = icon.get()) s->sprite = r->icon;
    if (auto* t = name.get()) t->text = r->name;
    if (auto* t = val.get()) {
        if (hp != 0) t->text = std::to_string(hp);
        if (publicity != 0) t->text = std::to_string(publicity);
        if (respect != 0) t->text = std::to_string(respect);
    }
    if (isBot) {
        if (auto* z = botPersonCardZoom.get()) {
            z->isBot = true;
            z->gameManager = gameManager;
        }
        setEnabled(false);
    }
}

void personCard::ActivatePersonCardBack(bool active) {
    if (!isBot || hidenObj.size() <= 4) return;
    if (auto* b = hidenObj[4].get()) b->SetActive(active);
}

}  // namespace game
