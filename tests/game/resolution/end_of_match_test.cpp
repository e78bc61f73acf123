/*
 * Checks how CheckEndgame closes a match: it reads the bars, shows the win or lose panel, raises
 * the stored counters and sends a report. Scene 1 plays the Prisoner and scene 2 the Warden. At hp
 * 0 the Prisoner loses and the Warden wins, even with publicity at 20; with hp left, publicity 20
 * gives the opposite result. flagEndgame goes up with the result, and a second call then changes
 * nothing.
 */
#include "match_table.h"

#include <gtest/gtest.h>

namespace {

struct EndCase {
    const char* name;
    int scene;
    float hp, publicity;
    int winsBefore, losesBefore;
    bool win;
    const char* report;
};

TEST(EndOfMatch, ResultPanelCountersAndReport) {
    // The reported playedTimes includes this match: no wins and three losses before it make it the
    // 4th.
    const EndCase cases[] = {
        {"first match, Prisoner loss", 1, 0, 20, 0, 0, false, R"({"result":"Lose - Prisoner", "playedTimes":"1"})"},
        {"Warden win on hp", 2, 0, 20, 0, 0, true, R"({"result":"Win - Warden", "playedTimes":"1"})"},
        {"a win after three losses", 1, 5, 20, 0, 3, true, R"({"result":"Win - Prisoner", "playedTimes":"4"})"},
        {"Warden loss", 2, 5, 20, 2, 1, false, R"({"result":"Lose - Warden", "playedTimes":"4"})"},
    };
    for (const EndCase& c : cases) {
        MatchTable t(c.scene);
        auto& m = *t.m;
        auto& settings = t.runtime.settings();
        // A first match leaves the keys unset, so counting must also work from missing values.
        if (c.winsBefore + c.losesBefore > 0) {
            settings.SetInt("played_times", c.winsBefore + c.losesBefore);
            settings.SetInt("total_loses", c.losesBefore);
            settings.SetInt("total_wins", c.winsBefore);
        }
        testState(m).totalWins = c.winsBefore;
        testState(m).totalLoses = c.losesBefore;
        testState(m).hpV = c.hp;
        testState(m).publicityV = c.publicity;
        m.CheckEndgame();
        m.CheckEndgame();  // a round resolved twice must not count the match twice
        EXPECT_TRUE(testState(m).flagEndgame) << c.name;
        EXPECT_TRUE(m.resultImg->activeSelf()) << c.name;
        EXPECT_EQ(m.resWin->activeSelf(), c.win) << c.name;
        EXPECT_EQ(m.resLose->activeSelf(), !c.win) << c.name;
        EXPECT_EQ(settings.GetInt("played_times"), c.winsBefore + c.losesBefore + 1) << c.name;
        EXPECT_EQ(settings.GetInt("total_wins"), c.winsBefore + (c.win ? 1 : 0)) << c.name;
        EXPECT_EQ(settings.GetInt("total_loses"), c.losesBefore + (c.win ? 0 : 1)) << c.name;
        // Guards the index below and shows that the second call sent no report.
        ASSERT_EQ(t.analytics->events.size(), 1u) << c.name;
        EXPECT_EQ(t.analytics->events[0].name, "Endgame");
        EXPECT_EQ(t.analytics->events[0].json, c.report) << c.name;
    }
}

TEST(EndOfMatch, AMatchInProgressChangesNothing) {
    MatchTable t;
    auto& m = *t.m;
    // One step short of either end, since hp 0 or publicity 20 would finish the match.
    testState(m).hpV = 1;
    testState(m).publicityV = 19;
    m.CheckEndgame();
    EXPECT_FALSE(testState(m).flagEndgame);
    EXPECT_FALSE(m.resultImg->activeSelf());
    EXPECT_FALSE(t.runtime.settings().HasKey("played_times"));
    EXPECT_TRUE(t.analytics->events.empty());
}

}  // namespace
