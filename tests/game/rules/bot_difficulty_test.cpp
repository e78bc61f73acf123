// The bot's difficulty grid as the content gives it: its properties, not a copy of its numbers, so that a
// designer may retune it. Broken grids are refused by name (content/match_content_test.cpp).
#include "game/content/match_content.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const game::BotDifficulty& grid() {
    static const game::BotDifficulty d = [] {
        auto loaded = game::loadMatchContent(THREEBARS_CONTENT_DIR);
        EXPECT_TRUE(loaded.content) << loaded.error;
        return loaded.content ? loaded.content->botDifficulty : game::BotDifficulty{};
    }();
    return d;
}

// Far enough past the last row and past every row's end to see the rule that continues the grid.
constexpr int kWins = 40;
constexpr int kLosses = 200;

TEST(BotDifficulty, MoreWinsNeverWeakenTheBotAndMoreLossesNeverStrengthenIt) {
    const auto& d = grid();
    for (int w = 0; w < kWins; ++w)
        for (int l = 0; l < kLosses; ++l) {
            EXPECT_GE(d.level(w + 1, l), d.level(w, l)) << "W " << w << " L " << l;
            EXPECT_LE(d.level(w, l + 1), d.level(w, l)) << "W " << w << " L " << l;
        }
}

TEST(BotDifficulty, EveryLevelIsReachedAndTheCornersAreAsStated) {
    const auto& d = grid();
    ASSERT_GE(d.rankWindows.size(), 2u);
    std::set<int> reached;
    for (int w = 0; w < kWins; ++w)
        for (int l = 0; l < kLosses; ++l) reached.insert(d.level(w, l));
    for (int level = 0; level <= d.strongestLevel(); ++level) EXPECT_TRUE(reached.count(level)) << "level " << level;
    // A new player meets a middling bot; a losing one the weakest; a winning one the strongest.
    EXPECT_EQ(d.level(0, 0), 3);
    EXPECT_EQ(d.level(0, kLosses), 0);
    EXPECT_EQ(d.level(kWins, 0), d.strongestLevel());
    // Counts a damaged settings file might hold read as none.
    EXPECT_EQ(d.level(-5, -5), d.level(0, 0));
}

TEST(BotDifficulty, StrongerLevelsPickFromBetterOrEqualRanks) {
    const auto& d = grid();
    for (int level = 0; level <= d.strongestLevel(); ++level) {
        const auto w = d.window(level);
        EXPECT_LE(w.first, w.last) << "level " << level;
        if (level > 0) {
            EXPECT_LE(w.first, d.window(level - 1).first) << "level " << level;
            EXPECT_LE(w.last, d.window(level - 1).last) << "level " << level;
        }
    }
    EXPECT_EQ(d.window(d.strongestLevel()).first, 0) << "the strongest level plays the best card";
    EXPECT_EQ(d.window(d.strongestLevel()).last, 0);
    EXPECT_EQ(d.window(99).first, d.window(d.strongestLevel()).first) << "levels past the list are clamped";
    EXPECT_EQ(d.window(-1).last, d.window(0).last);
}

}  // namespace
