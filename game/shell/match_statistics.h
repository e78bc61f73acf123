#pragma once
// The player's statistics: the stored totals ("played_times", "total_wins", "total_loses") and, counted
// from the version that shows them on, the results per side, the run of wins and the longest match.
#include "engine/core/settings.h"

namespace game {

struct MatchStatistics {
    int played = 0, won = 0, lost = 0;  // every match ever
    int prisonerWins = 0, prisonerLosses = 0, wardenWins = 0, wardenLosses = 0;
    int streak = 0;      // wins in a row, up to the last match
    int bestStreak = 0;  // the longest such run
    int longestMatch = 0;  // rounds
    // Whole percent of the matches won; none before the first match.
    int winRatePercent() const { return played > 0 ? int((long long)won * 100 / played) : 0; }
};

// The statistics' own keys with their ranges (all counters).
eng::KeyRanges statisticsRanges();

MatchStatistics readStatistics(const eng::Settings& settings);

// Adds a finished match to the statistics' own keys in `batch`, the match's result write, which also holds
// the totals: all of it is stored together or not at all.
void recordStatistics(eng::Settings::Batch& batch, const eng::Settings& settings, bool warden, bool win, int rounds);

}  // namespace game
