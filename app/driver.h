#pragma once
#include "app/automation.h"
#include "app/script_source.h"
#include "engine/core/stall_watchdog.h"

#include <functional>
#include <iosfwd>

namespace app {

// Runs an automation script against the game, one command per line, printing each answer as one flushed
// line so another program can drive the game through standard input.
// What the system and the player do to the app as a whole.
enum class AppEvent { Back, Background, Foreground };

// What the driver drives: the runtime, the finger, one frame of the platform (headless or rendered), and
// how the platform receives the app's events (a rendered run sends them as SDL events, as a phone would).
struct DriverTarget {
    eng::Runtime& runtime;
    eng::TouchInjector& touches;
    std::function<void(float dt)> frame;
    std::function<void(AppEvent)> send;
};

class Driver {
public:
    static constexpr double kSettleSeconds = 5;
    // How long `play-match` plays at most, unless it is told: far more than any match lasts.
    static constexpr double kMatchSeconds = 900;

    Driver(DriverTarget target, GameAutomation* game, std::ostream& out, float dt);

    // Writes the current frame to a PNG; unset when there is no renderer (plain headless runs).
    std::function<bool(const std::string& file, std::string& error)> screenshot;

    // Runs the script to its end or to `quit`; 0 on success, 1 when a command failed or the script could
    // not be read to its end.
    int run(std::istream& script);
    int run(ScriptSource& script);

private:
    int run(const std::function<ScriptSource::Next(std::string& line, std::string& error)>& next);
    bool execute(const struct ScriptCommand& c, std::string& error);
    bool perform(const Gesture& gesture);
    // Plays a stat card or drags a person card from a hand slot, waiting up to kSettleSeconds for the card
    // to come to rest in its slot first.
    // "play-card", "drag-person" or "hold-card" on the hand slot, once its card rests there.
    bool handGesture(const std::string& verb, int slot, std::string& error);
    bool until(const std::string& field, const std::string& value, double maxSeconds, std::string& error);
    nlohmann::json state(const std::string& only = {});
    void frames(int n);

    DriverTarget platform_;
    GameAutomation* game_;
    std::ostream& out_;
    float dt_;
    bool quit_ = false;
    std::optional<glm::vec2> finger_;
};

// The `state` line: the game's fields (with `only` set, at least that one), the scene and the game time.
nlohmann::json stateLine(eng::Runtime& runtime, GameAutomation* game, const std::string& only = {});

// Makes every frame of the target, gestures' frames included, write the state line to `out` (`--trace`).
void traceEveryFrame(DriverTarget& target, GameAutomation& game, std::ostream& out);

// Makes every frame of the target end a frame for `watchdog`, which is asleep while `inBackground` says so.
// A driver's wait for its next script line is no stall: the program feeding it may think as long as it likes.
void watchFrames(DriverTarget& target, eng::stall::Watchdog& watchdog, std::function<bool()> inBackground);

// Performs a gesture on the target's finger, running each step's frames.
void performGesture(DriverTarget& target, const Gesture& gesture, float dt);

// True when a state value equals a value written in a script ("true", "20", "null", a word), or for a list
// (such as `shown`) when one of its entries does.
bool stateValueEquals(const nlohmann::json& value, const std::string& written);

}  // namespace app
