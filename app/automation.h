#pragma once
#include "engine/headless/headless_platform.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace app {

struct DriverTarget;

// One step of a scripted finger gesture: put the finger down, move it or lift it at a screen position,
// then let some frames pass.
struct GestureStep {
    enum class Kind { Down, Move, Up } kind = Kind::Down;
    glm::vec2 position{0};
    int framesAfter = 1;
};
using Gesture = std::vector<GestureStep>;

// A compound gesture, or why it cannot be made: `error` names what is missing; with `wait` set it may become
// possible in a later frame (the card is still on its way to its slot).
struct GesturePlan {
    Gesture gesture;
    std::string error;
    bool wait = false;
};

// What the driver needs to know about the game: its state for `state`, and how to perform the game's
// compound gestures.
class GameAutomation {
public:
    virtual ~GameAutomation() = default;
    // The state's fields; with `only` set, at least that field (`until` asks every frame, so it must be cheap).
    virtual nlohmann::json state(eng::Runtime& runtime, const std::string& only) = 0;
    virtual GesturePlan playCard(eng::Runtime& runtime, int slot) = 0;
    virtual GesturePlan dragPerson(eng::Runtime& runtime, int slot) = 0;
    // A finger put on the hand card of `slot` once it rests there, and kept down.
    virtual GesturePlan holdCard(eng::Runtime& runtime, int slot) = 0;
    // Plays the match on screen to its end as the autoplay's player does, by real gestures through the
    // target's finger and frames; false with `error` when there is no match to play or it has not ended
    // within `maxSeconds` of game time.
    virtual bool playMatch(DriverTarget& target, float dt, double maxSeconds, std::string& error) = 0;
};

// The shown object (active in the hierarchy) that a script names: "name", or "parent/child/…" to pick a
// descendant of the first shown object called "parent" (names like "button" repeat on every panel).
eng::Ref<eng::GameObject> findShown(eng::Scene& scene, const std::string& path);

// Where a finger taps `object`: the centre of its rectangle in screen pixels. The error says why it cannot
// be tapped: no rectangle, off the screen, or another object lies on top there.
std::optional<glm::vec2> tapPoint(eng::Scene& scene, eng::GameObject& object, std::string& error);

}  // namespace app
