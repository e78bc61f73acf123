#pragma once
#include "engine/anim/curve.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

#include <glm/glm.hpp>

namespace game {

// Slides one page out and the next one in, a step per frame.
class WindowAnimation : public eng::Component {
public:
    bool IsAnimating = false;
    glm::vec3 start{0};  // the resting local position of a page on screen
    glm::vec3 left{0};
    glm::vec3 right{0};
    float animationDuration = 1.0f;
    eng::AnimationCurve animationCurve = eng::AnimationCurve::EaseInOut();
    eng::Ref<eng::RectTransform> canvas;  // its width is the off-screen distance

    void Awake() override;

    // Forward, the old page leaves to the left and the new one enters from the right; back, the reverse.
    eng::Routine AnimateWindow(eng::Ref<eng::GameObject> oldAnimatedTransform,
                               eng::Ref<eng::GameObject> newAnimatedTransform, bool isBackMotion);
};

}  // namespace game
