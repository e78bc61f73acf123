#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Game time: advances by each frame's duration and stands still while the app is paused (in the
// background on a phone).
struct Clock {
    double time = 0;         // game seconds since start
    float deltaTime = 0;     // duration of the current frame
    uint64_t frameCount = 0; // frames started so far
};

// A scene's own clock: it follows the game clock frame by frame at a speed of its own, and stands still
// while anything holds it. A match's help panel holds it, so the match's routines, movements and delayed
// sounds wait and no card takes a touch, while the panel's own objects (kept on the game clock with
// GameObject::keepOnGameClock) go on. It stops with the game clock too, in the background.
class SceneClock {
public:
    const Clock& now() const { return clock_; }
    double time() const { return clock_.time; }
    float deltaTime() const { return clock_.deltaTime; }

    // Stops the clock until every reason that holds it has let go; holding twice for one reason is one
    // hold, and releasing a reason that does not hold it does nothing. Both take effect from the next
    // frame on, so that a frame is either run whole or stands still whole: a match held for a while and
    // let go runs on exactly as if the held frames had never been.
    void hold(std::string_view reason);
    void release(std::string_view reason);
    // The current frame stands still.
    bool paused() const { return held_; }
    const std::vector<std::string>& holds() const { return holds_; }

    // Scene seconds per game second (1 normally; a faster match plays at 1.5 or 2). A speed that is not a
    // number between 0.1 and 10 is refused with a log line, and the clock keeps the speed it had.
    void setSpeed(float speed);
    float speed() const { return speed_; }

    // The runtime's part: the clock starts at the game time of the scene's load and then follows each
    // frame. At speed 1 the scene's time stays equal to the game time, bit for bit, until it is first held.
    void begin(double gameTime, uint64_t frame);
    void advance(float gameDelta, uint64_t frame);

private:
    Clock clock_;
    float speed_ = 1.0f;
    bool held_ = false;
    std::vector<std::string> holds_;
};

}  // namespace eng
