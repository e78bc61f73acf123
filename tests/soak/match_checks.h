#pragma once
// What must hold after every frame of a match, whatever the player does.
#include "engine/core/runtime.h"
#include "game/match/game_manager.h"

#include <optional>
#include <string>

namespace soak {

// The longest a match may go without a round resolving, the guided match taking a step, or the match ending.
constexpr double kProgressSeconds = 120;

// The first error-level line logged since the capture was last cleared, or none.
std::optional<std::string> loggedError();

class MatchChecks {
public:
    // Checks the frame that has just run; the reason when something is wrong.
    std::optional<std::string> afterFrame(eng::Runtime& runtime);
    int rounds() const { return rounds_; }
    bool ended() const { return ended_; }

private:
    eng::Ref<game::gameManager> manager_;  // the match being checked
    double lastProgress_ = 0;
    bool bothPlayed_ = false;
    int lastTutorialStep_ = 0;
    int framesWithAnEmptySlot_ = 0;
    int rounds_ = 0;
    bool ended_ = false;
};

}  // namespace soak
