#pragma once
// The match screen's controls and the review prompt are members of gameManager (game/match/game_manager.h);
// this is the prompt's analytics text.
#include <string>

namespace game {

// {"launchedTimes":"L", "playedTimes":"P"}: both counts as strings, a space after the comma.
std::string reviewReport(int launchedTimes, int playedTimes);

}  // namespace game
