#pragma once
#include "engine/core/settings.h"

namespace game {

// What a match's end stores. It is written in one batch (one atomic write of the settings file), so a kill
// at any moment leaves all of it stored or none of it: "played_times" always equals "total_wins" +
// "total_loses". Whatever else a match's end records (statistics, the stored match's end) joins this
// struct and storeMatchResult's batch, never a write of its own.
struct MatchRecord {
    bool win = false;
    bool warden = false;  // the player's side
    int rounds = 0;       // rounds played in the match
    int matchId = 0;      // the stored match's id, stored as counted so it is never counted again (0: none)
};

// Stores the record in one write; returns the number of matches played, this one included. The counters
// saturate at their limit.
int storeMatchResult(eng::Settings& settings, const MatchRecord& record);

// Test-only: seconds of game time between the end of a match showing (flagEndgame) and its result being
// stored, from THREEBARS_TEST_RESULT_WRITE_DELAY; 0 (no wait) when unset. It widens the window a kill test
// aims at; players never have it.
float testResultWriteDelay();

}  // namespace game
