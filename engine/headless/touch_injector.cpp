#include "engine/headless/touch_injector.h"

namespace eng {

void TouchInjector::down(glm::vec2 screen) {
    steps_.push_back({Step::Kind::Down, screen});
    queuedDown_ = true;
}

void TouchInjector::move(glm::vec2 screen) { steps_.push_back({Step::Kind::Move, screen}); }

void TouchInjector::up() {
    steps_.push_back({Step::Kind::Up, {}});
    queuedDown_ = false;
}

void TouchInjector::feed(Input& input) {
    std::vector<Touch> touches;
    if (!finger_) {
        // Moves and lifts without a finger on the screen mean nothing.
        while (!steps_.empty() && steps_.front().kind != Step::Kind::Down) steps_.pop_front();
        if (!steps_.empty()) {
            finger_ = steps_.front().position;
            steps_.pop_front();
            touches.push_back({0, TouchPhase::Began, *finger_, {0, 0}});
        }
    } else {
        glm::vec2 from = *finger_;
        bool moved = false;
        // A second press while the finger is down slides it there.
        while (!steps_.empty() && steps_.front().kind != Step::Kind::Up) {
            finger_ = steps_.front().position;
            steps_.pop_front();
            moved = true;
        }
        if (!moved && !steps_.empty()) {
            steps_.pop_front();
            touches.push_back({0, TouchPhase::Ended, *finger_, {0, 0}});
            finger_.reset();
        } else {
            bool changed = moved && *finger_ != from;
            touches.push_back({0, changed ? TouchPhase::Moved : TouchPhase::Stationary, *finger_, *finger_ - from});
        }
    }
    input.setTouches(std::move(touches));
}

}  // namespace eng
