/*
 * Slides two pages side by side over animationDuration, with IsAnimating raised for the whole run
 * so that callers can hold back input.
 */
#include "game/onboarding/window_animation.h"

#include "engine/core/runtime.h"

#include <algorithm>

namespace game {

void WindowAnimation::Awake() {
    const float w = canvas ? canvas->rect().size().x : 0.0f;
    right = {w, 0, 0};
    left = {-w, 0, 0};
}

eng::Routine WindowAnimation::AnimateWindow(eng::Ref<eng::GameObject> oldAnimatedTransform,
                                            eng::Ref<eng::GameObject> newAnimatedTransform, bool isBackMotion) {
    IsAnimating = true;
    float elapsed = 0;
    const glm::vec3 target = isBackMotion ? right : left;
    const glm::vec3 source = isBackMotion ? left : right;
    while (elapsed < animationDuration) {
        // Clamping keeps an overshooting curve from pushing pages past their ends. Forward with
        // start 0 and width 1000, a = 0.25 puts the old page at -250 and the new one at 750.
        const float a = std::clamp(animationCurve.Evaluate(elapsed / animationDuration), 0.0f, 1.0f);
        if (oldAnimatedTransform) oldAnimatedTransform->transform().localPosition = start + (target - start) * a;
        if (newAnimatedTransform) newAnimatedTransform->transform().localPosition = source + (start - source) * a;
        co_await eng::NextFrame{};
        elapsed += clock().deltaTime;
    }
    if (oldAnimatedTransform) oldAnimatedTransform->SetActive(false);
    IsAnimating = false;
}

}  // namespace game
