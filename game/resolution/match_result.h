#pragma once
#include <optional>
#include <string>

namespace game {

// How a finished match ended for the player.
struct MatchResult {
    bool win = false;
    std::string text;  // "Win - Prisoner", "Lose - Warden", ...
};

// The result once hp is 0 or publicity is 20, none while the match goes on. hp is tested first, so a
// round that hits both ends is decided by hp. Scene 2 is the Warden's match, any other the Prisoner's.
std::optional<MatchResult> matchResult(float hpV, float publicityV, int sceneIndex);

}  // namespace game
