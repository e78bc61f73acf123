#include "game/match/game_manager.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace game {
namespace {

// Outside the manager the match state can be read but not written: neither a field of the manager nor one
// of state() takes an assignment. (A write like either of these is refused by the compiler.)
template <class M>
concept WritesAFieldOfTheManager = requires(M& m) { m.flagPlaying = true; };
template <class M>
concept WritesThroughState = requires(M& m) { m.state().hpV = 0.0f; };
template <class M>
concept ReadsThroughState = requires(const M& m) { static_cast<float>(m.state().hpV); };
static_assert(!WritesAFieldOfTheManager<gameManager>);
static_assert(!WritesThroughState<gameManager>);
static_assert(ReadsThroughState<gameManager>);
// Plain data: a later run can copy it out and put it back.
static_assert(std::is_copy_assignable_v<MatchState> && !std::is_polymorphic_v<MatchState>);

TEST(MatchState, TheNamedOperationsChangeWhatTheySay) {
    gameManager m;
    const MatchState& s = m.state();
    m.holdLoop();
    EXPECT_FALSE(s.flagPlaying);
    m.releaseLoop();
    EXPECT_TRUE(s.flagPlaying);
    m.markFirstRoundPlayed();
    EXPECT_TRUE(s.step7flag);
    m.startLevelTwo();
    EXPECT_EQ(s.thisLevel, 2);

    std::vector<eventInfo> table(3);
    for (auto& e : table) e.img = "event.svg";
    m.openEventDeck(table);
    m.takeFromEventDeck(1);
    m.takeFromEventDeck(7);   // not in the deck: nothing happens
    m.takeFromEventDeck(-1);
    m.openEventDeck(table);   // an open deck is not started again
    ASSERT_EQ(s.EventCardsList.size(), 3u);
    EXPECT_TRUE(s.EventCardsList[1].img.empty());
    EXPECT_FALSE(s.EventCardsList[0].img.empty());
    m.refillEventDeck(table);
    EXPECT_FALSE(s.EventCardsList[1].img.empty());
}

}  // namespace
}  // namespace game
