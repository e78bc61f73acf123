/*
 * Colours an image each frame from the game clock alone, so pulses with the same ripple time swing
 * together whenever they were started.
 */
#include "game/onboarding/ripple_animation.h"

#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>

namespace game {

eng::Color rippleColor(eng::Color hide, double seconds, float rippleTime) {
    // A zero ripple time would divide by zero; such a pulse simply stays white.
    const double t = rippleTime > 0.0f ? seconds / rippleTime : 0.0;
    // Folds time into 0 to 2: with a ripple time of 1, 2.5 seconds gives u 0.5 and p 0.5, halfway
    // to hide.
    const double u = std::clamp(t - 2.0 * std::floor(t / 2.0), 0.0, 2.0);
    const float p = static_cast<float>(std::clamp(1.0 - std::abs(u - 1.0), 0.0, 1.0));
    return eng::kWhite + (hide - eng::kWhite) * p;
}

eng::Routine RippleAnimation::AnimateImage(eng::Ref<eng::Image> currentImage, float rippleTime) {
    isAnimate = true;
    // A new pulse sets isAnimate again, so an older one recognises its stop by the changed count.
    const int stopsAtStart = stops_;
    for (;;) {
        if (!isAnimate || stops_ != stopsAtStart) {
            lerpedColor = hideColor;
            if (auto* image = currentImage.get()) image->color = lerpedColor;
            co_return;
        }
        lerpedColor = rippleColor(hideColor, clock().time, rippleTime);
        if (auto* image = currentImage.get()) image->color = lerpedColor;
        co_await eng::NextFrame{};
    }
}

}  // namespace game
