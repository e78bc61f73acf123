#pragma once
// How well the bot plays: a difficulty level from the player's stored wins and losses, and the window of
// ranks each level picks its card from. The numbers are content (catalogue/bot_difficulty.json).
#include <vector>

namespace game {

// A window of ranks the bot picks from, both ends included; rank 0 is the best card for the bot.
struct RankWindow {
    int first;
    int last;
};

struct BotDifficulty {
    // levelByLosses[w][l]: the level after w wins and l losses. Past a row's end its last level holds.
    std::vector<std::vector<int>> levelByLosses;
    // Past the last row, each further win puts this many more losses at the strongest level in front of it.
    int lossesPerWinPastLastRow = 0;
    // By level: 0 the weakest, the last one the strongest.
    std::vector<RankWindow> rankWindows;

    // The level for stored counts (negative counts read as 0); 0 when the grid is empty.
    int level(int wins, int losses) const;
    // The window of a level; levels outside the list are clamped to it.
    RankWindow window(int level) const;
    int strongestLevel() const { return static_cast<int>(rankWindows.size()) - 1; }
};

}  // namespace game
