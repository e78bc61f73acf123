/*
 * Turns the player's win and loss counters into a bot level, and a level into the ranks the bot
 * may pick from.
 */
#include "game/resolution/bot_difficulty.h"

#include <algorithm>
#include <array>

namespace game {

int botDifficultyLevel(int wins, int loses) {
    // In 64 bits: the stored counters reach the int limit, and the thresholds below multiply them.
    const long long W = wins;
    const long long L = loses;
    const long long a = W > 4 ? W - 4 : 0;
    const long long c = W > 2 ? W - 2 : 0;
    const long long d = W > 5 ? 2 * W - 10 : 0;
    long long T;
    if (W < 2)
        T = W + 1;
    else if (W < 4)
        T = 2 * W;
    else
        T = 3 * W - 3 + (W > 5 ? W - 5 : 0);

    // The first test that holds decides, so the order matters. No wins and no losses make T 1 and
    // fall through to level 3; 10 wins and 3 losses pass every loss test and reach 7.
    if (L >= 3 * W + a + 4) return 0;
    if (L >= 2 * W + c + a + 2) return 1;
    if (L >= T) return 2;
    if (L >= W + c + d) return 3;
    if (L < 4 * W - 24) return 7;
    // At 5 wins the formula gives 0, which no loss count is below; the 1 lets 5 wins without a
    // loss reach level 6.
    if (L < (W == 5 ? 1 : 4 * W - 20)) return 6;
    if (L < W - 2 + a + d) return 5;
    return 4;
}

RankWindow botRankWindow(int level) {
    static constexpr std::array<RankWindow, 8> windows{{
        {3, 4}, {2, 4}, {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}, {0, 0},
    }};
    return windows[static_cast<size_t>(std::clamp(level, 0, 7))];
}

}  // namespace game
