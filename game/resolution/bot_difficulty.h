#pragma once

namespace game {

// A window of ranks the bot picks from, both ends included; rank 0 is the best card for the bot.
struct RankWindow {
    int first;
    int last;
};

// Difficulty level 0 (weakest) .. 7 (always the best card) from the player's stored wins and losses.
int botDifficultyLevel(int wins, int loses);

// The rank window of a level; levels outside 0..7 are clamped.
RankWindow botRankWindow(int level);

}  // namespace game
