/*
 * Plays entire matches against the bot, one per scene, from a fixed seed and a given number of
 * earlier wins. A predicate run by the platform plays the player's card whenever it can and stops
 * once flagEndgame is set. The test then checks the result panel, the stored counters and the
 * analytics events, and runs on to see that the match is not counted twice.
 */
#include "../match_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// The player plays its first stat card whenever the loop is free and its table point is empty.
bool playFirstStatCard(gameManager& m) {
    // The second condition keeps a second card off a point that is still occupied. False means
    // nothing was played, so the caller's round count holds real plays.
    if (!testState(m).flagPlaying || gameManager::hasChild(m.targetPointPlayer)) return false;
    for (const auto& object : m.cardsPlayer) {
        if (!object) continue;
        card* c = object->GetComponent<card>();
        if (!c || c->flagBeingDealt) continue;
        c->transform().setParent(m.targetPointPlayer);
        m.cardMy = eng::Ref<card>(c);
        c->ApplyEventToCard(false);
        return true;
    }
    return false;
}

struct WholeMatch {
    int scene;
    uint64_t seed;
    int wins;  // the bot's strength
};

class WholeMatchAgainstTheBot : public ::testing::TestWithParam<WholeMatch> {};

TEST_P(WholeMatchAgainstTheBot, EndsWithAResultCountersAndReports) {
    const WholeMatch p = GetParam();
    MatchFixture f({{"Education", 1}, {"total_wins", p.wins}}, p.seed);
    f.load(p.scene);
    gameManager& m = f.manager();
    int rounds = 0;
    // The time limit turns a match that never ends into a failure with its last values instead of
    // a hanging test.
    ASSERT_TRUE(f.platform.runUntil(
        [&] {
            if (playFirstStatCard(m)) ++rounds;
            return testState(m).flagEndgame;
        },
        60.0 * 60.0))
        << "the match did not end; " << rounds << " cards played, hp " << testState(m).hpV << " publicity " << testState(m).publicityV;
    EXPECT_TRUE(testState(m).hpV == 0 || testState(m).publicityV == 20);
    EXPECT_TRUE(m.resultImg->activeSelf());
    EXPECT_NE(m.resWin->activeSelf(), m.resLose->activeSelf());
    auto& settings = f.runtime.settings();
    EXPECT_EQ(settings.GetInt("played_times"), 1);
    // Exactly one total may grow: from 9 wins, a win gives 10 - 9 + 0 = 1 and a loss 9 - 9 + 1 =
    // 1.
    EXPECT_EQ(settings.GetInt("total_wins") - p.wins + settings.GetInt("total_loses"), 1);

    int endgames = 0, botPlays = 0;
    for (const auto& e : f.platform.analytics->events) {
        endgames += e.name == "Endgame";
        botPlays += e.name == "Bot played";
    }
    EXPECT_EQ(endgames, 1);
    EXPECT_GT(botPlays, 0);

    // The result stands: the rest of the round runs out and nothing else is counted.
    f.frames(60 * 10);
    EXPECT_EQ(settings.GetInt("played_times"), 1);
}

INSTANTIATE_TEST_SUITE_P(BothSidesAndLevels, WholeMatchAgainstTheBot,
                         ::testing::Values(WholeMatch{1, 1, 0}, WholeMatch{2, 4, 9}),
                         [](const auto& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores; this gives Scene2Wins9 for the second match.
                             return "Scene" + std::to_string(info.param.scene) + "Wins" + std::to_string(info.param.wins);
                         });

}  // namespace
}  // namespace game
