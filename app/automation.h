#pragma once
#include "engine/headless/headless_platform.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace app {

// One step of a scripted finger gesture: put the finger down, move it or lift it at a screen position,
// then let some frames pass.
struct GestureStep {
    enum class Kind { Down, Move, Up } kind = Kind::Down;
    glm::vec2 position{0};
    int framesAfter = 1;
};
using Gesture = std::vector<GestureStep>;

// What the driver needs to know about the game: its state for `state`, and how to perform the game's
// compound gestures. Failures are returned as an error text naming what is missing.
class GameAutomation {
public:
    virtual ~GameAutomation() = default;
    virtual nlohmann::json state(eng::Runtime& runtime) = 0;
    virtual Gesture playCard(eng::Runtime& runtime, int slot, std::string& error) = 0;
    virtual Gesture dragPerson(eng::Runtime& runtime, int slot, std::string& error) = 0;
};

// The centre of a shown object (active, with a rectangle) in screen pixels, or none.
std::optional<glm::vec2> screenCentreOf(eng::Scene& scene, const std::string& name);

}  // namespace app
