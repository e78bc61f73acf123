#pragma once
#include "app/driver.h"

#include <iosfwd>
#include <vector>

namespace game {
class gameManager;
}

namespace app {

// The player's hand slots whose card rests in its slot and is a stat card (`stat`) or a person card.
std::vector<int> slotsHolding(game::gameManager& m, bool stat);

// How a match went under the simple player.
struct PlayedMatch {
    bool ended = false;  // the match is over: its result shows
    int rounds = 0;      // the rounds the player took part in
};

// Plays the match of the active scene with the simple player until it is over or `maxSeconds` of game time
// have passed: whenever play is free and its table point is empty, a random stat card of its hand (now and
// then a person card) by real gestures. The guide and the level-2 hint are not answered.
PlayedMatch playMatch(DriverTarget& target, GameAutomation& automation, float dt, double maxSeconds);

// Plays `matches` whole matches, alternating the Prisoner's and the Warden's scene, with a simple player
// that plays a random hand card by real gestures whenever its table point is free. Prints one JSON line
// per match and a summary; with a fixed seed the output is the same on every run. 0 when every match ended.
int runAutoplay(DriverTarget target, int matches, float dt, std::ostream& out);

}  // namespace app
