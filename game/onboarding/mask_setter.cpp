#include "game/onboarding/mask_setter.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/services/screen.h"

namespace game {

void MaskSetter::setUp() {
    if (auto* parent = transform().parent().get()) canv = parent->GetComponentInParent<eng::Canvas>();
    if (transform().childCount() > 0)
        if (auto first = transform().child(0)) child = first->GetComponent<eng::RectTransform>();
    if (auto* layer = child.get()) {
        // The layer spans the screen in pixels, and never less than the canvas, so a small window
        // leaves no undarkened strip at the canvas's edges.
        glm::vec2 size = layer->rect().size();
        if (auto* screen = runtime().get<eng::Screen>()) size = screen->size;
        if (auto* c = canv.get()) size = glm::max(size, c->size());
        layer->setSize(size);
    }
    maskImage = GetComponent<eng::RectTransform>();
}

void MaskSetter::setpos(glm::vec3 pos, std::optional<glm::vec2> Size) {
    transform().setPosition(pos);
    if (auto* layer = child.get(); layer && canv) layer->transform().setPosition(canv->transform().position());
    if (Size)
        if (auto* window = maskImage.get()) window->setSize(*Size);
}

}  // namespace game
