/*
 * Looks up the bot's level by wins and losses, then the ranks that level may pick from.
 */
#include "game/rules/bot_difficulty.h"

#include <algorithm>

namespace game {

int BotDifficulty::level(int wins, int losses) const {
    if (levelByLosses.empty()) return 0;
    wins = std::max(wins, 0);
    losses = std::max(losses, 0);
    const size_t rows = levelByLosses.size();
    // With 3 rows and 2 losses per extra win, 4 wins give a shift of 4: 3 losses mean the
    // strongest level, 5 read the last row at index 1.
    if (static_cast<size_t>(wins) >= rows) {
        // Each win past the last row shifts that row along the losses.
        const long long shift = static_cast<long long>(lossesPerWinPastLastRow) * (wins - static_cast<int>(rows) + 1);
        if (losses < shift) return strongestLevel();
        losses -= static_cast<int>(shift);
        wins = static_cast<int>(rows) - 1;
    }
    const std::vector<int>& row = levelByLosses[static_cast<size_t>(wins)];
    if (row.empty()) return 0;
    return row[std::min(static_cast<size_t>(losses), row.size() - 1)];
}

RankWindow BotDifficulty::window(int level) const {
    if (rankWindows.empty()) return {0, 0};
    return rankWindows[static_cast<size_t>(std::clamp(level, 0, strongestLevel()))];
}

}  // namespace game
