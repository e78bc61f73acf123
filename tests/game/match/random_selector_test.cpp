/*
 * Pins down drawing without replacement: a drawn item leaves the remaining list, a given index
 * counts only what is left, and a reset appends the drawn items to the rest. Seeded generators
 * make the random tests repeat the same draws in each run.
 */
#include "engine/core/log.h"
#include "game/match/random_selector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

namespace game {
namespace {

std::vector<int> range(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(RandomSelector, DrawsEveryIdOnceThenFails) {
    eng::Random random(3);
    RandomSelector<int> s(range(15), &random);
    std::set<int> seen;
    for (int i = 0; i < 15; ++i) seen.insert(s.SelectRandom());
    EXPECT_EQ(seen.size(), 15u);
    EXPECT_EQ(s.GetCurrentItemCount(), 0);
    try {
        s.SelectRandom();
        FAIL() << "a draw from an empty selector must fail";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "No items to select.");
    }
}

TEST(RandomSelector, DefiniteIndexTakesThatPositionOfTheRemainingList) {
    RandomSelector<int> s(range(3));
    EXPECT_EQ(s.SelectRandom(0), 0);
    // The list shrinks from {0, 1, 2} to {1, 2} to {2}, so index 0 yields another id each time.
    EXPECT_EQ(s.SelectRandom(0), 1);
    EXPECT_EQ(s.SelectRandom(0), 2);
    RandomSelector<int> t(range(3));
    EXPECT_THROW(t.SelectRandom(3), std::out_of_range);
    // The refused draw must take nothing out.
    EXPECT_EQ(t.GetCurrentItemCount(), 3);
}

TEST(RandomSelector, ResetPutsDrawnItemsBackInDrawingOrderAndWarns) {
    RandomSelector<int> s(range(15));
    EXPECT_EQ(s.SelectRandom(3), 3);
    EXPECT_EQ(s.SelectRandom(6), 7);  // 3 has left, so 7 stands at position 6
    eng::log::clearCapture();
    s.Reset();
    EXPECT_TRUE(eng::log::wasLogged(eng::log::Level::Warning, "Selector has been reset"));
    ASSERT_EQ(s.GetCurrentItemCount(), 15);
    // The thirteen ids never drawn fill positions 0 to 12, so 3 and 7 follow at 13 and 14.
    EXPECT_EQ(s.remaining()[13], 3);
    EXPECT_EQ(s.remaining()[14], 7);
    EXPECT_TRUE(s.drawn().empty());
}

TEST(RandomSelector, RepeatedValueComesBackOnce) {
    RandomSelector<int> s({4, 4, 5});
    while (s.GetCurrentItemCount() > 0) s.SelectRandom(0);
    s.Reset();
    // Both fours were drawn, yet a reset can leave fewer items than the selector began with: here
    // 2 instead of 3.
    EXPECT_EQ(s.remaining(), (std::vector<int>{4, 5}));
}

TEST(RandomSelector, FirstDrawIsUniformOverTheIds) {
    eng::Random random(11);
    std::vector<int> counts(15, 0);
    const int trials = 15000;
    for (int i = 0; i < trials; ++i) {
        // A new selector makes each trial a first draw, while the shared generator moves on; 15000
        // trials expect 1000 hits per id.
        RandomSelector<int> s(range(15), &random);
        counts[static_cast<size_t>(s.SelectRandom())]++;
    }
    double chi2 = 0;
    const double expected = trials / 15.0;
    for (int c : counts) chi2 += (c - expected) * (c - expected) / expected;
    EXPECT_LT(chi2, 36.1);  // 14 degrees of freedom, p = 0.001
}

}  // namespace
}  // namespace game
