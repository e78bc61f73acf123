#include "game/cards/translate_to.h"

#include "game/cards/card.h"
#include "game/cards/pointer_input.h"
#include "game/match/game_manager.h"

#include "engine/core/scene.h"

namespace game {

void translateTo::Start() {
    if (!gameManager)
        if (auto manager = scene().FindWithTag("manager")) gameManager = manager->GetComponent<game::gameManager>();
    if (!MainCamera) MainCamera = sceneCamera(scene());
}

void translateTo::OnPointerEnter(eng::PointerEventData& e) {
    if (!gameManager || !MainCamera) return;
    int t = gameManager->cardTid;
    if (t < 0 || t >= int(myCards.size()) || !myCards[size_t(t)]) return;
    // A copy of the list: nothing here re-parents, but the lift must not depend on that.
    auto children = myCards[size_t(t)]->transform().children();
    for (auto& child : children) {
        if (!child) continue;
        auto* c = child->GetComponent<card>();
        if (!c || !c->flagHover || !c->isActiveAndEnabled()) continue;
        c->flagTranslate = true;
        glm::vec3 w = pointerWorld(*MainCamera, e.position);
        glm::vec3 zone = transform().position();
        offset = glm::vec3(zone.x - w.x, zone.y - w.y, zone.z);
        c->transform().setPosition(glm::vec3(w.x + offset.x, w.y + offset.y, offset.z));
        c->offset = offset;
        gameManager->flagInTranslate = true;
        c->maxY = c->transform().position().y;
    }
}

}  // namespace game
