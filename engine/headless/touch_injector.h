#pragma once
#include "engine/input/touch.h"

#include <optional>

namespace eng {

// Feeds scripted finger gestures into Input frame by frame (headless runs and tests).
// down/move/up take effect in the next frame; a finger that goes down and up before a frame still gives
// one Began frame and one Ended frame.
class TouchInjector {
public:
    void down(glm::vec2 screen);
    void move(glm::vec2 screen);
    void up();
    bool fingerDown() const { return finger_.has_value(); }

    // Called once per frame: builds this frame's touches.
    void feed(Input& input);

private:
    std::optional<glm::vec2> finger_;
    std::optional<glm::vec2> last_;
    bool began_ = false, ended_ = false, moved_ = false;
    glm::vec2 pending_{0};
    std::optional<glm::vec2> pendingDown_;
    bool pendingUp_ = false;
};

}  // namespace eng
