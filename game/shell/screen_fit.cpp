/*
 * Puts remembered elements back in place whenever the canvas's size differs from the one last
 * fitted. apply notes that size first, then chooses each element's tall or own values by the safe
 * area's shape.
 */
#include "game/shell/screen_fit.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace game {

bool isTallSafeArea(const eng::Screen& screen) {
    const glm::vec2 safe = screen.safeArea.size();
    constexpr float kTallerThan = 16.0f / 9.0f * 1.08f;  // 1.92: a notch's few pixels on 16:9 stay below it
    // The width is tested before it divides. 1080x1920 gives 1.78 and is not tall; 1080x2160 gives
    // 2.0 and is.
    return safe.x > 0 && safe.y / safe.x > kTallerThan;
}

void ScreenFit::keep(eng::Ref<eng::RectTransform> element, glm::vec2 anchoredPosition,
                     std::optional<glm::vec2> tallPosition, glm::vec2 size, std::optional<glm::vec2> tallSize) {
    kept_.push_back({element, anchoredPosition, tallPosition, size, tallSize});
}

void ScreenFit::Update() {
    auto* rect = GetComponent<eng::RectTransform>();
    if (rect && rect->rect().size() != fittedSize_) apply();
}

void ScreenFit::apply() {
    if (auto* rect = GetComponent<eng::RectTransform>()) fittedSize_ = rect->rect().size();
    const auto* screen = runtime().get<eng::Screen>();
    const bool tall = screen && isTallSafeArea(*screen);
    for (auto& k : kept_) {
        if (!k.element) continue;
        k.element->setAnchoredPosition(tall && k.tallPosition ? *k.tallPosition : k.anchoredPosition);
        // Without a tall size, `size` may be keep's default of 0, which would collapse the
        // element.
        if (k.tallSize) k.element->setSize(tall ? *k.tallSize : k.size);
    }
}

}  // namespace game
