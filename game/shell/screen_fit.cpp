#include "game/shell/screen_fit.h"

#include "engine/core/game_object.h"

namespace game {

void ScreenFit::keep(eng::Ref<eng::RectTransform> element, glm::vec2 anchoredPosition) {
    kept_.push_back({element, anchoredPosition});
}

void ScreenFit::Update() {
    auto* rect = GetComponent<eng::RectTransform>();
    if (rect && rect->rect().size() != fittedSize_) apply();
}

void ScreenFit::apply() {
    if (auto* rect = GetComponent<eng::RectTransform>()) fittedSize_ = rect->rect().size();
    for (auto& k : kept_)
        if (k.element) k.element->setAnchoredPosition(k.anchoredPosition);
}

}  // namespace game
