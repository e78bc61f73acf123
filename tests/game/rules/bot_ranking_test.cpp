/*
 * Checks the three steps by which the bot chooses a card. estimateEventAndBoost adjusts a
 * candidate's values for the round's event and the boost, rankCandidates sums and orders the hand
 * for the scene, and pickRankedSlot draws a slot from a window of ranks. Each step is tested on
 * hand-made rows, so no scene is needed; only the event rows come from the content.
 */
#include "game/content/match_content.h"
#include "game/rules/bot_ranking.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using game::CandidateRow;

std::vector<CandidateRow> handWithSums(std::vector<int> sums) {
    std::vector<CandidateRow> rows;
    // The wanted sum goes into hp and the sum field stays 0, since rankCandidates works the sum
    // out itself.
    for (int i = 0; i < static_cast<int>(sums.size()); ++i) rows.push_back({i, sums[i], 0, 0, 0});
    return rows;
}

std::vector<int> slotsOf(const std::vector<CandidateRow>& rows) {
    std::vector<int> slots;
    for (const CandidateRow& r : rows) slots.push_back(r.slot);
    return slots;
}

TEST(BotRanking, BestRankDependsOnTheSide) {
    const auto hand = handWithSums({-1, 5, -4, 2, 0, 3});
    // Scene 1 puts the lowest sum first, so slot 2 with -4 leads; scene 2 puts the highest first,
    // so slot 1 with 5 leads.
    EXPECT_EQ(slotsOf(game::rankCandidates(hand, 1)), (std::vector<int>{2, 0, 4, 3, 5, 1}));
    EXPECT_EQ(slotsOf(game::rankCandidates(hand, 2)), (std::vector<int>{1, 5, 3, 4, 0, 2}));
}

TEST(BotRanking, EqualSumsKeepSlotOrder) {
    const auto hand = handWithSums({1, 0, 1, 0, 1, 0});
    EXPECT_EQ(slotsOf(game::rankCandidates(hand, 1)), (std::vector<int>{1, 3, 5, 0, 2, 4}));
    EXPECT_EQ(slotsOf(game::rankCandidates(hand, 2)), (std::vector<int>{0, 2, 4, 1, 3, 5}));
}

TEST(BotRanking, SumCountsAllThreeStats) {
    // The 99 is a leftover sum that must be replaced by -2 + 1 - 1 = -2.
    const auto ranked = game::rankCandidates({{0, -2, 1, -1, 99}}, 1);
    EXPECT_EQ(ranked[0].sum, -2);
}

struct EstimateCase {
    int event;  // an id of the shipped event table, -1 for none
    bool boosted;
    CandidateRow before;
    CandidateRow after;  // slot and sum unused
};

TEST(BotRanking, EstimatesTheEventAndTheBoost) {
    // The event applies before the boost, as the last row shows: event 0 turns hp -2 into -1, and
    // doubling gives -2. The other order would give -4 + 1 = -3. The boost doubles hp and
    // publicity and leaves respect at 1.
    const EstimateCase cases[] = {
        {0, false, {0, -2, 1, 1}, {0, -1, 1, 1}},
        {0, false, {0, 2, 1, 1}, {0, 2, 1, 1}},
        {1, false, {0, -2, -3, 0}, {0, -2, 0, 0}},
        {2, false, {0, 2, 0, 0}, {0, 3, 0, 0}},
        {2, false, {0, -2, 0, 0}, {0, -2, 0, 0}},
        {3, false, {0, 0, 0, 2}, {0, 0, 0, 1}},
        {6, false, {0, 0, 0, 2}, {0, 0, 0, 3}},
        {7, false, {0, -1, 0, 0}, {0, -2, 0, 0}},
        {9, false, {0, 1, 0, 0}, {0, 0, 0, 0}},
        {9, false, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {12, false, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {-1, false, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {4, true, {0, -2, 1, -1}, {0, -4, 1, -2}},
        {0, true, {0, -2, 1, -1}, {0, -2, 1, -2}},
    };
    const game::MatchContentResult loaded = game::loadMatchContent(THREEBARS_CONTENT_DIR);
    ASSERT_TRUE(loaded.content) << loaded.error;
    const std::vector<game::eventInfo>& events = loaded.content->events;
    for (const EstimateCase& c : cases) {
        CandidateRow row = c.before;
        game::estimateEventAndBoost(row, c.event < 0 ? nullptr : &events.at(static_cast<size_t>(c.event)), c.boosted);
        EXPECT_EQ(row.hp, c.after.hp) << "event " << c.event;
        EXPECT_EQ(row.respect, c.after.respect) << "event " << c.event;
        EXPECT_EQ(row.publicity, c.after.publicity) << "event " << c.event;
    }
}

}  // namespace

namespace {

// Both ends of the window are ranks and both are included, so {0, 0} allows one card. Ranks follow
// the scene's order: {3, 4} in scene 2 means slots 2 and 1.
struct WindowCase {
    game::RankWindow window;
    int scene;
    std::vector<int> allowedSlots;
};

// Hand sums -4, -1, 0, 2, 3, 5 in slots 0..5.
TEST(BotRanking, PicksOnlyInsideTheWindowAndCoversIt) {
    const auto hand = handWithSums({-4, -1, 0, 2, 3, 5});
    const WindowCase cases[] = {
        {{0, 0}, 1, {0}}, {{0, 0}, 2, {5}}, {{3, 4}, 1, {3, 4}}, {{3, 4}, 2, {2, 1}}, {{0, 3}, 1, {0, 1, 2, 3}},
    };
    // The fixed seed makes the draws the same on each run, so the tolerance below cannot fail by
    // chance from time to time.
    eng::Random random(11);
    for (const WindowCase& c : cases) {
        const auto ranked = game::rankCandidates(hand, c.scene);
        std::map<int, int> counts;
        const int draws = 2000;
        for (int i = 0; i < draws; ++i) ++counts[game::pickRankedSlot(ranked, c.window, random)];
        // This has to come before the loop below, because counts[slot] would add a missing slot
        // with 0 and hide that it was never drawn.
        EXPECT_EQ(counts.size(), c.allowedSlots.size()) << "window " << c.window.first << ".." << c.window.last << " scene " << c.scene;
        // For four allowed slots 2000 / 4 = 500, so each must be drawn more than 400 and fewer
        // than 600 times.
        const double expected = static_cast<double>(draws) / static_cast<double>(c.allowedSlots.size());
        for (int slot : c.allowedSlots) {
            EXPECT_GT(counts[slot], expected * 0.8) << "slot " << slot << " window from " << c.window.first;
            EXPECT_LT(counts[slot], expected * 1.2) << "slot " << slot << " window from " << c.window.first;
        }
    }
}

}  // namespace
