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

// Plays `matches` whole matches, alternating the Prisoner's and the Warden's scene, with a simple player
// that plays a random hand card by real gestures whenever its table point is free. Prints one JSON line
// per match and a summary; with a fixed seed the output is the same on every run. 0 when every match ended.
int runAutoplay(DriverTarget target, int matches, float dt, std::ostream& out);

}  // namespace app
