#pragma once
// One soak run: from a seed, a match played by the random player, with the match's invariants checked
// after every frame. The seed alone reproduces the run.
#include "game/scenes/game_content.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace soak {

// What a seed decides before the first frame.
struct SoakPlan {
    uint64_t seed = 0;
    int scene = 1;          // 1 the Prisoner's match, 2 the Warden's
    bool tutorial = false;  // the guided first match
    int walkOuts = 0;       // times the player leaves mid-match for the menu and comes back
    float dt = 1.0f / 60;   // frame length
    std::map<std::string, int> stored;  // the stored settings the run starts from
};

struct SoakResult {
    SoakPlan plan;
    bool ended = false;  // the match reached its result
    int rounds = 0;
    long frames = 0;
    double gameSeconds = 0;
    std::string failure;  // empty when every check held
};

// `guidedOnly`: every seed plays the guided first match (what else the seed decides stays as it was).
SoakPlan planFor(uint64_t seed, bool guidedOnly = false);
// With `trace`, every move of the player is written there with the time and the match's state.
SoakResult soakMatch(uint64_t seed, const std::shared_ptr<const game::GameContent>& content,
                     const std::filesystem::path& contentDir, std::ostream* trace = nullptr, bool guidedOnly = false);
// One line: the seed, what it played, and the failure if any.
std::string describe(const SoakResult& result);

}  // namespace soak
