/*
 * Reads the stored totals and per-side results into one struct, and queues a finished match's
 * changes in the caller's batch. recordStatistics starts from the values stored before the match
 * and leaves the writing to the batch's owner. The three overall totals are only read here.
 */
#include "game/shell/match_statistics.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {
constexpr const char* kPrisonerWins = "stats_prisoner_wins";
constexpr const char* kPrisonerLosses = "stats_prisoner_losses";
constexpr const char* kWardenWins = "stats_warden_wins";
constexpr const char* kWardenLosses = "stats_warden_losses";
constexpr const char* kStreak = "stats_streak";
constexpr const char* kBestStreak = "stats_best_streak";
constexpr const char* kLongestMatch = "stats_longest_match";
}  // namespace

eng::KeyRanges statisticsRanges() {
    const eng::KeyRange counter{0, std::numeric_limits<int>::max(), true};
    eng::KeyRanges ranges;
    for (const char* key : {kPrisonerWins, kPrisonerLosses, kWardenWins, kWardenLosses, kStreak, kBestStreak, kLongestMatch})
        ranges[key] = counter;
    return ranges;
}

MatchStatistics readStatistics(const eng::Settings& s) {
    MatchStatistics m;
    m.played = s.GetInt("played_times", 0);
    m.won = s.GetInt("total_wins", 0);
    m.lost = s.GetInt("total_loses", 0);
    m.prisonerWins = s.GetInt(kPrisonerWins, 0);
    m.prisonerLosses = s.GetInt(kPrisonerLosses, 0);
    m.wardenWins = s.GetInt(kWardenWins, 0);
    m.wardenLosses = s.GetInt(kWardenLosses, 0);
    m.streak = s.GetInt(kStreak, 0);
    m.bestStreak = s.GetInt(kBestStreak, 0);
    m.longestMatch = s.GetInt(kLongestMatch, 0);
    return m;
}

void recordStatistics(eng::Settings::Batch& batch, const eng::Settings& settings, bool warden, bool win, int rounds) {
    const MatchStatistics before = readStatistics(settings);
    if (warden)
        batch.add(win ? kWardenWins : kWardenLosses, 1);
    else
        batch.add(win ? kPrisonerWins : kPrisonerLosses, 1);
    // A loss resets the run to 0; a win adds one but stays at the int maximum instead of
    // overflowing.
    const int streak = win ? (before.streak == std::numeric_limits<int>::max() ? before.streak : before.streak + 1) : 0;
    batch.set(kStreak, streak);
    // Compares with the new run, so a best of 4 becomes 5 with the fifth win in a row.
    batch.set(kBestStreak, std::max(before.bestStreak, streak));
    // A negative round count is taken as 0, and a shorter match leaves the record as it was.
    batch.set(kLongestMatch, std::max(before.longestMatch, std::max(rounds, 0)));
}

}  // namespace game
