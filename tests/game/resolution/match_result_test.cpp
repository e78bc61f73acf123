/*
 * Pins down at which hp and publicity a match ends, who has won in each scene, and the exact text
 * of two report strings.
 */
#include "game/resolution/match_reports.h"
#include "game/resolution/match_result.h"

#include <gtest/gtest.h>

namespace {

struct ResultCase {
    float hp, publicity;
    int scene;
    bool over, win;
    const char* text;
};

TEST(MatchResult, HpIsTestedFirstInBothScenes) {
    // With hp 0 and publicity 20 both end conditions hold at once, and hp decides: scene 1 loses
    // and scene 2 wins.
    const ResultCase cases[] = {
        {0, 20, 1, true, false, "Lose - Prisoner"}, {0, 20, 2, true, true, "Win - Warden"},
        {0, 7, 1, true, false, "Lose - Prisoner"},  {0, 7, 2, true, true, "Win - Warden"},
        {5, 20, 1, true, true, "Win - Prisoner"},   {5, 20, 2, true, false, "Lose - Warden"},
        {1, 19, 1, false, false, ""},               {1, 19, 2, false, false, ""},
    };
    for (const ResultCase& c : cases) {
        const auto r = game::matchResult(c.hp, c.publicity, c.scene);
        ASSERT_EQ(r.has_value(), c.over) << c.hp << " " << c.publicity << " scene " << c.scene;
        // A match still running yields an empty optional, which must not be dereferenced.
        if (!r) continue;
        EXPECT_EQ(r->win, c.win);
        EXPECT_EQ(r->text, c.text);
    }
}

TEST(MatchReports, TextsAreJoinedExactly) {
    EXPECT_EQ(game::endgameReport("Lose - Prisoner", 1), R"({"result":"Lose - Prisoner", "playedTimes":"1"})");
    EXPECT_EQ(game::botPlayedReport(12), R"({"Card":"12"})");
}

}  // namespace
