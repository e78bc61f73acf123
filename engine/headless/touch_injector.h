#pragma once
#include "engine/input/touch.h"

#include <deque>
#include <optional>

namespace eng {

// Feeds scripted finger gestures into Input frame by frame (headless runs and tests).
// down/move/up take effect in the next frame; a finger that goes down and up before a frame still gives
// one Began frame and one Ended frame. Moves queued together give one Moved frame at the last position.
class TouchInjector {
public:
    void down(glm::vec2 screen);
    void move(glm::vec2 screen);
    void up();
    // Ends the touch the way the system does when it takes the screen away (a call comes in): its last
    // frame has the Canceled phase instead of Ended.
    void cancel();
    // A second finger resting at `screen` until liftSecond() (a second call while it is down does nothing).
    // It is listed after the first finger, or alone while the first is up; pointer events follow only the
    // first touch of the list.
    void downSecond(glm::vec2 screen);
    void liftSecond();
    // Whether the finger is down once everything queued so far has been fed.
    bool fingerDown() const { return queuedDown_; }

    // Called once per frame: builds this frame's touches.
    void feed(Input& input);

private:
    struct Step {
        enum class Kind { Down, Move, Up, Cancel } kind;
        glm::vec2 position{0};
    };
    std::deque<Step> steps_;
    std::optional<glm::vec2> finger_;  // where the finger is, while it is down
    bool queuedDown_ = false;
    enum class Second { Off, Landing, Resting, Lifting };
    Second second_ = Second::Off;
    glm::vec2 secondAt_{0};
};

}  // namespace eng
