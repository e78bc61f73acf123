/*
 * Checks how a round's cards and persons add up to a change for each bar, and how that change is
 * clamped and labelled.
 */
#include "game/rules/round_arithmetic.h"

#include <gtest/gtest.h>

namespace {

using game::RoundCards;
using game::StatTriple;

// Expected values run publicity, respect, hp, the reverse of StatTriple. Empty means no change at
// all, unlike 0: publicity 2 and -2 give 0, two zeros give empty.
struct ChangeCase {
    const char* name;
    RoundCards cards;
    std::optional<int> publicity, respect, hp;
};

// Unboosted, hp is 2 - 3 = -1, respect 1 - 2 = -1 and publicity -1 + 0 = -1. A player boost
// doubles hp and publicity but not respect: 4 - 3 = 1, -2 and still -1.
const StatTriple kPlayer{2, 1, -1};
const StatTriple kBot{-3, -2, 0};

TEST(RoundArithmetic, ChangesPerBar) {
    const ChangeCase cases[] = {
        {"respect counts as respect", {kPlayer, kBot, {}, {}, false, false, false}, -1, -1, -1},
        {"player boosted", {kPlayer, kBot, {}, {}, true, false, false}, -2, -1, 1},
        {"bot boosted", {kPlayer, kBot, {}, {}, false, true, false}, -1, -1, -4},
        {"respect as hp", {kPlayer, kBot, {}, {}, false, false, true}, -1, std::nullopt, -2},
        {"respect as hp only", {{0, 2, 0}, {0, 1, 0}, {}, {}, false, false, true}, std::nullopt, std::nullopt, 3},
        {"person respect stays respect",
         {{0, 2, 0}, {}, {0, 1, 0}, {}, false, false, true}, std::nullopt, 1, 2},
        {"persons never doubled", {{}, {}, {1, 0, 2}, {-3, 0, 1}, true, true, false}, 3, std::nullopt, -2},
        {"a zero sum still changes", {{0, 0, 2}, {0, 0, -2}, {}, {}, false, false, false}, 0, std::nullopt,
         std::nullopt},
        {"nothing on the table", {{}, {}, {}, {}, false, false, false}, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const ChangeCase& c : cases) {
        const game::RoundChange change = game::roundChange(c.cards);
        EXPECT_EQ(change.publicity, c.publicity) << c.name;
        EXPECT_EQ(change.respect, c.respect) << c.name;
        EXPECT_EQ(change.hp, c.hp) << c.name;
    }
}

TEST(RoundArithmetic, BarsAreClampedAndLabelled) {
    // 18 + 5 = 23 stops at 20. The lower bound may be negative: -4 - 3 = -7 stops at -5.
    EXPECT_EQ(game::changedBarValue(18, 5, 0, 20), 20.0f);
    EXPECT_EQ(game::changedBarValue(2, -7, 0, 20), 0.0f);
    EXPECT_EQ(game::changedBarValue(-4, -3, -5, 5), -5.0f);
    EXPECT_EQ(game::changeLabel(5), "+5");
    EXPECT_EQ(game::changeLabel(0), "0");
    EXPECT_EQ(game::changeLabel(-3), "-3");
}

}  // namespace
