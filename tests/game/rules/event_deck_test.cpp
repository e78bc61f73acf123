/*
 * Checks how an event id is chosen and which two hand ages are cleared. The choice tests pass
 * chooseEventId a group of settings, a deck, the table built below and a seeded generator. In the
 * settings the first flag marks the opening event and the second value is a scripted id, -1 for
 * none.
 */
#include "game/rules/event_deck.h"
#include "game/rules/hand_ages.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::vector<int> allEvents() {
    std::vector<int> ids;
    for (int i = 0; i < 13; ++i) ids.push_back(i);
    return ids;
}

// Thirteen events: 5 throws away cards, 8 and 10 dismiss persons, the others change nothing.
std::vector<game::eventInfo> table() {
    std::vector<game::eventInfo> events(13);
    events[5].effect = game::EventEffect::dropOldestTwo;
    events[8].effect = events[10].effect = game::EventEffect::dismissPersons;
    return events;
}

TEST(EventChoice, TheOpeningEventIsElevenWhateverTheDeck) {
    eng::Random random(3);
    EXPECT_EQ(game::chooseEventId({true, -1, false, 6}, {2, 4}, table(), random), game::kFirstMatchEvent);
    EXPECT_EQ(game::chooseEventId({true, 7, true, 6}, {7}, table(), random), game::kFirstMatchEvent);
}

TEST(EventChoice, FirstMatchKeepsUpsettingEventsOutOfItsFirstRounds) {
    eng::Random random(5);
    std::set<int> seen;
    // Set equality works both ways: 5, 8 and 10 must not appear, and 500 draws must bring out each
    // of the other ten.
    for (int i = 0; i < 500; ++i) seen.insert(game::chooseEventId({false, -1, true, 8}, allEvents(), table(), random));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 6, 7, 9, 11, 12}));

    std::set<int> later;
    for (int i = 0; i < 500; ++i) later.insert(game::chooseEventId({false, -1, true, 11}, allEvents(), table(), random));
    EXPECT_TRUE(later.count(5) && later.count(8) && later.count(10));
}

TEST(EventChoice, AScriptedIdStandsAfterTheLastDraw) {
    eng::Random random(5);
    // Event 8 is an upsetting one and is held back from draws under these settings, yet as a
    // scripted id it stands. The next line shows that a scripted id needs no deck.
    EXPECT_EQ(game::chooseEventId({false, 8, true, 8}, allEvents(), table(), random), 8);
    EXPECT_EQ(game::chooseEventId({false, 4, false, 8}, {}, table(), random), 4);
    // Only upsetting ids left: after 100 draws one of them stands.
    const int id = game::chooseEventId({false, -1, true, 8}, {5, 10}, table(), random);
    EXPECT_TRUE(id == 5 || id == 10);
}

struct OldestCase {
    std::array<int, 6> ages;
    std::array<int, 2> slots;
};

TEST(HandAges, OldestTwoWithTiesByLowerSlot) {
    const OldestCase cases[] = {
        {{3, 5, 5, 1, 0, 2}, {1, 2}},
        {{4, 1, 1, 1, 0, 0}, {0, 1}},
        {{0, 0, 0, 0, 0, 0}, {0, 1}},
        {{1, 2, 3, 4, 5, 6}, {5, 4}},
    };
    for (const OldestCase& c : cases) {
        // takeOldestTwo zeroes the ages it picks, so it gets a copy of the const case. Ages 1 to 6
        // give slots 5 and 4, the oldest first.
        auto ages = c.ages;
        EXPECT_EQ(game::takeOldestTwo(ages), c.slots);
        EXPECT_EQ(ages[static_cast<size_t>(c.slots[0])], 0);
        EXPECT_EQ(ages[static_cast<size_t>(c.slots[1])], 0);
    }
}

}  // namespace
