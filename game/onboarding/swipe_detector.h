#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"

#include <glm/glm.hpp>

namespace game {

enum class SwipeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

// One announced swipe. StartPosition is where the finger was lifted, EndPosition where it went down.
struct SwipeData {
    SwipeData(SwipeDirection direction, glm::vec2 startPosition, glm::vec2 endPosition)
        : Direction(direction), StartPosition(startPosition), EndPosition(endPosition) {}
    SwipeDirection Direction;
    glm::vec2 StartPosition;
    glm::vec2 EndPosition;
};

// Turns a one-finger gesture, judged at release over the straight line from touch-down, into a swipe.
class SwipeDetector : public eng::Component {
public:
    SwipeDetector();

    eng::Event<SwipeData> OnSwipe;
    float minDistanceForSwipe = 40.0f;  // screen pixels; a distance exactly this long counts
    bool isPaused = false;
    glm::vec2 fingerDownPosition{0};  // the latest position of the touch
    glm::vec2 fingerUpPosition{0};    // the reference position

    void Update() override;

    void DetectSwipe();
    void SendSwipe(SwipeDirection direction);

private:
    // A release is judged only when this detector saw the touch begin: a screen switched on while a
    // finger was down (the policy's accept button) must not read that release as a swipe.
    bool sawTouchDown_ = false;
};

// The direction of a release `delta` pixels away from the reference position (45 degrees is horizontal).
SwipeDirection swipeDirectionOf(glm::vec2 delta);

}  // namespace game
