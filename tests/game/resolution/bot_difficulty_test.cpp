/*
 * Pins down how wins and losses pick the bot's level from 0 to 7, and how that level picks the
 * window of card ranks the bot draws from, with rank 0 the best card.
 */
#include "game/resolution/bot_difficulty.h"

#include <gtest/gtest.h>

namespace {

// Level for W wins (rows) and L losses (columns), as the designers tuned it.
constexpr int kLevels[10][13] = {
    {3, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {4, 3, 2, 2, 1, 1, 1, 0, 0, 0, 0, 0, 0},
    {4, 4, 3, 3, 2, 2, 1, 1, 1, 1, 0, 0, 0},
    {5, 4, 4, 4, 3, 3, 2, 2, 2, 1, 1, 1, 1},
    {5, 5, 4, 4, 4, 4, 3, 3, 3, 2, 2, 2, 1},
    {6, 5, 5, 5, 4, 4, 4, 4, 3, 3, 3, 3, 2},
    {6, 6, 6, 6, 5, 5, 5, 5, 4, 4, 4, 4, 3},
    {7, 7, 7, 7, 6, 6, 6, 6, 5, 5, 5, 5, 4},
    {7, 7, 7, 7, 7, 7, 7, 7, 6, 6, 6, 6, 5},
    {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 6},
};

TEST(BotDifficulty, ReproducesTheTunedGrid) {
    for (int w = 0; w < 10; ++w)
        for (int l = 0; l < 13; ++l) EXPECT_EQ(game::botDifficultyLevel(w, l), kLevels[w][l]) << "W " << w << " L " << l;
}

TEST(BotDifficulty, TenWinsOrMoreAlwaysGiveTheBestCard) {
    // These rows lie past the table: nine wins drop to level 6 at 12 losses, while ten still hold
    // 7 at 15.
    for (int w = 10; w < 13; ++w)
        for (int l = 0; l <= 15; ++l) EXPECT_EQ(game::botDifficultyLevel(w, l), 7) << "W " << w << " L " << l;
}

TEST(BotDifficulty, WindowsNarrowTowardTheBestRank) {
    // Both ends are included: level 0 allows ranks 3 and 4, level 7 rank 0 alone.
    EXPECT_EQ(game::botRankWindow(0).first, 3);
    EXPECT_EQ(game::botRankWindow(0).last, 4);
    EXPECT_EQ(game::botRankWindow(4).first, 0);
    EXPECT_EQ(game::botRankWindow(4).last, 3);
    EXPECT_EQ(game::botRankWindow(7).first, 0);
    EXPECT_EQ(game::botRankWindow(7).last, 0);
}

}  // namespace
