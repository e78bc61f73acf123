#pragma once
#include <glm/glm.hpp>

#include <vector>

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen; positions are screen pixels, x to the right, y upwards, origin bottom-left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0};
};

// The touches of the current frame. A touch that ends is still counted in the frame in which it ends;
// the next frame no longer counts it. On desktop the left mouse button is one finger.
class Input {
public:
    int touchCount() const { return int(touches_.size()); }
    const Touch& GetTouch(int i) const { return touches_.at(size_t(i)); }
    const std::vector<Touch>& touches() const { return touches_; }

    // The player pressed back in this frame: Android's back key, Escape on a desktop, the browser's back.
    bool backPressed() const { return back_; }

    // Fed by the backend once per frame, before pointer dispatch.
    void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void setBackPressed(bool pressed) { back_ = pressed; }

private:
    std::vector<Touch> touches_;
    bool back_ = false;
};

}  // namespace eng
