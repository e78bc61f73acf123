#pragma once
// A pulsing highlight: an image swings between white and `hideColor` on the game clock until stopped.
#include "engine/core/component.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"

namespace game {

class RippleAnimation : public eng::Component {
public:
    eng::Color hideColor{1, 1, 1, 0};
    eng::Color lerpedColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    // Shared by every running pulse of this component: clearing it stops them all at their next frame.
    bool isAnimate = false;

    // One step per frame; white at even multiples of `rippleTime`, `hideColor` at odd ones.
    eng::Routine AnimateImage(eng::Ref<eng::Image> currentImage, float rippleTime);
    // Stops every pulse running now, even when a new one starts before their next frame (a panel closing
    // as the next one opens): each ends at `hideColor`.
    void StopAinamation() {
        isAnimate = false;
        ++stops_;
    }

private:
    int stops_ = 0;
};

// The pulse colour at game time `seconds`: a ping-pong from white to `hide` and back every 2 × `rippleTime`.
eng::Color rippleColor(eng::Color hide, double seconds, float rippleTime);

}  // namespace game
