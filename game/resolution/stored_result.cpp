/*
 * Collects a match's outcome into one settings batch, and reads the test delay from the
 * environment.
 */
#include "game/resolution/stored_result.h"

#include "game/match/stored_match.h"
#include "game/shell/match_statistics.h"

#include <cstdlib>
#include <string>

namespace game {

int storeMatchResult(eng::Settings& settings, const MatchRecord& record) {
    eng::Settings::Batch write = settings.batch();
    write.add("played_times", 1).add(record.win ? "total_wins" : "total_loses", 1);
    recordStatistics(write, settings, record.warden, record.win, record.rounds);
    if (record.matchId > 0) write.set(kCountedMatchKey, record.matchId);
    write.store();
    // Read after store(), so that the count includes this match.
    return settings.GetInt("played_times", 0);
}

float testResultWriteDelay() {
    const char* text = std::getenv("THREEBARS_TEST_RESULT_WRITE_DELAY");
    if (!text) return 0.0f;
    char* end = nullptr;
    const float seconds = std::strtof(text, &end);
    // Text without a number, zero, negatives and values above 60 give no wait; 100 yields 0, not
    // 60.
    return end != text && seconds > 0.0f && seconds <= 60.0f ? seconds : 0.0f;
}

}  // namespace game
