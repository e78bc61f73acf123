/*
 * Decides a match by exact comparison, so the bars must hold whole values; hp 0 with publicity 20
 * wins in scene 2 and loses elsewhere.
 */
#include "game/resolution/match_result.h"

namespace game {

std::optional<MatchResult> matchResult(float hpV, float publicityV, int sceneIndex) {
    const bool hpGone = hpV == 0.0f;
    if (!hpGone && publicityV != 20.0f) return std::nullopt;
    if (sceneIndex == 2) return hpGone ? MatchResult{true, "Win - Warden"} : MatchResult{false, "Lose - Warden"};
    return hpGone ? MatchResult{false, "Lose - Prisoner"} : MatchResult{true, "Win - Prisoner"};
}

}  // namespace game
