/*
 * Runs a scene's time from the game's frame steps. Holds are kept by reason in a list, but held_
 * is taken from it only in begin and advance, so a change made during a frame shows in the next
 * one.
 */
#include "engine/core/clock.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace eng {

void SceneClock::hold(std::string_view reason) {
    if (std::find(holds_.begin(), holds_.end(), reason) == holds_.end()) holds_.emplace_back(reason);
}

void SceneClock::release(std::string_view reason) {
    std::erase_if(holds_, [&](const std::string& r) { return r == reason; });
}

void SceneClock::setSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0.1f || speed > 10.0f) {
        log::warning("The scene clock's speed {} is not between 0.1 and 10; it stays at {}", speed, speed_);
        return;
    }
    speed_ = speed;
}

void SceneClock::begin(double gameTime, uint64_t frame) {
    clock_.time = gameTime;
    clock_.deltaTime = 0;
    clock_.frameCount = frame;
    held_ = !holds_.empty();
}

void SceneClock::advance(float gameDelta, uint64_t frame) {
    held_ = !holds_.empty();
    // At speed 1.5 a game step of 0.02 s adds 0.03 s; a held frame adds nothing, yet is still
    // counted.
    clock_.deltaTime = held_ ? 0.0f : gameDelta * speed_;
    clock_.time += clock_.deltaTime;
    clock_.frameCount = frame;
}

}  // namespace eng
