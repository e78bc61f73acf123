/*
 * Follows the first touch from frame to frame and raises OnSwipe at its release if it ended far
 * enough from the reference position. Update records the positions, DetectSwipe checks the
 * distance, and swipeDirectionOf picks the dominant axis.
 */
#include "game/onboarding/swipe_detector.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/touch.h"

#include <cmath>

namespace game {

SwipeDetector::SwipeDetector() {
    // The built-in empty handler keeps the event from ever being empty.
    OnSwipe.subscribe([](SwipeData) {});
}

void SwipeDetector::Update() {
    const auto* input = runtime().get<eng::Input>();
    if (isPaused || !input || input->touchCount() == 0) return;
    const eng::Touch& touch = input->GetTouch(0);
    switch (touch.phase) {
    case eng::TouchPhase::Began:
        // Both positions start equal, so a tap that does not move measures zero.
        fingerUpPosition = fingerDownPosition = touch.position;
        sawTouchDown_ = true;
        break;
    case eng::TouchPhase::Moved:
        fingerDownPosition = touch.position;
        break;
    case eng::TouchPhase::Ended:
        fingerDownPosition = touch.position;
        if (sawTouchDown_) DetectSwipe();
        sawTouchDown_ = false;
        break;
    case eng::TouchPhase::Canceled:
        sawTouchDown_ = false;
        break;
    case eng::TouchPhase::Stationary:
        break;
    }
}

SwipeDirection swipeDirectionOf(glm::vec2 delta) {
    const float distance = glm::length(delta);
    // A near-zero delta becomes the zero vector instead of being divided by its tiny length. For
    // (30, -50) the vertical part is larger and negative, giving Down.
    const glm::vec2 n = distance <= 0.00001f ? glm::vec2(0) : delta / distance;
    const SwipeDirection horizontal = n.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    const SwipeDirection vertical = n.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
    return std::abs(n.y) > std::abs(n.x) ? vertical : horizontal;
}

void SwipeDetector::DetectSwipe() {
    const glm::vec2 delta = fingerDownPosition - fingerUpPosition;
    if (glm::length(delta) < minDistanceForSwipe) return;
    SendSwipe(swipeDirectionOf(delta));
    // Moved only after the send, because SwipeData carries the old reference as EndPosition;
    // moving it first would make both ends equal.
    fingerUpPosition = fingerDownPosition;
}

void SwipeDetector::SendSwipe(SwipeDirection direction) {
    OnSwipe.raise(SwipeData(direction, fingerDownPosition, fingerUpPosition));
}


}  // namespace game
