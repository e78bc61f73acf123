/*
 * Turns queued finger steps into one list of touches per frame. Calls for the first finger just
 * append steps, and feed() takes as many as fit one frame. The second finger skips the queue and
 * has a small state of its own, which feed() carries from landing to resting and from lifting to
 * off.
 */
#include "engine/headless/touch_injector.h"

namespace eng {

void TouchInjector::down(glm::vec2 screen) {
    steps_.push_back({Step::Kind::Down, screen});
    // Follows the queue's end, while finger_ follows what has been fed.
    queuedDown_ = true;
}

void TouchInjector::move(glm::vec2 screen) { steps_.push_back({Step::Kind::Move, screen}); }

void TouchInjector::up() {
    steps_.push_back({Step::Kind::Up, {}});
    queuedDown_ = false;
}

void TouchInjector::cancel() {
    steps_.push_back({Step::Kind::Cancel, {}});
    queuedDown_ = false;
}

void TouchInjector::downSecond(glm::vec2 screen) {
    if (second_ == Second::Landing || second_ == Second::Resting) return;
    secondAt_ = screen;
    second_ = Second::Landing;
}

void TouchInjector::liftSecond() {
    if (second_ == Second::Landing) second_ = Second::Off;  // never reached the screen
    else if (second_ == Second::Resting) second_ = Second::Lifting;
}

void TouchInjector::feed(Input& input) {
    std::vector<Touch> touches;
    if (!finger_) {
        // Moves and lifts without a finger on the screen mean nothing.
        while (!steps_.empty() && steps_.front().kind != Step::Kind::Down) steps_.pop_front();
        if (!steps_.empty()) {
            finger_ = steps_.front().position;
            // Later steps stay queued, so the touch begins exactly where it was pressed.
            steps_.pop_front();
            touches.push_back({0, TouchPhase::Began, *finger_, {0, 0}});
        }
    } else {
        glm::vec2 from = *finger_;
        bool moved = false;
        // A second press while the finger is down slides it there.
        auto ends = [](Step::Kind k) { return k == Step::Kind::Up || k == Step::Kind::Cancel; };
        // With the finger at (10, 10), moves to (20, 10) and (50, 10) and then a lift give one
        // Moved touch with delta (40, 0); the lift waits for the next frame.
        while (!steps_.empty() && !ends(steps_.front().kind)) {
            finger_ = steps_.front().position;
            steps_.pop_front();
            moved = true;
        }
        if (!moved && !steps_.empty()) {
            const bool cancelled = steps_.front().kind == Step::Kind::Cancel;
            steps_.pop_front();
            touches.push_back({0, cancelled ? TouchPhase::Canceled : TouchPhase::Ended, *finger_, {0, 0}});
            finger_.reset();
        } else {
            // Moves that end where they began count as Stationary.
            bool changed = moved && *finger_ != from;
            touches.push_back({0, changed ? TouchPhase::Moved : TouchPhase::Stationary, *finger_, *finger_ - from});
        }
    }
    switch (second_) {
    case Second::Off:
        break;
    case Second::Landing:
        touches.push_back({1, TouchPhase::Began, secondAt_, {0, 0}});
        second_ = Second::Resting;
        break;
    case Second::Resting:
        touches.push_back({1, TouchPhase::Stationary, secondAt_, {0, 0}});
        break;
    case Second::Lifting:
        touches.push_back({1, TouchPhase::Ended, secondAt_, {0, 0}});
        second_ = Second::Off;
        break;
    }
    // An empty list is passed on too, which clears a touch that ended in the frame before.
    input.setTouches(std::move(touches));
}

}  // namespace eng
