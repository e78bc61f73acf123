#include "game/rules/stage_choice.h"

#include <gtest/gtest.h>

namespace {

// Thresholds unlike the shipped ones, so the rule is seen to read them: stage 2 at 3 played or 2 won,
// stage 3 at 5 played or 4 won, stage 4 at 9 played or 7 won.
game::StageValues retuned() {
    game::StageValues v;
    v.step2PayedTimes = 3;
    v.step2TotalWins = 2;
    v.step3PayedTimes = 5;
    v.step3TotalWins = 4;
    v.step4PayedTimes = 9;
    v.step4TotalWins = 7;
    return v;
}

TEST(StageChoice, EitherCountReachesAStage) {
    struct Case {
        int played, wins, stage;
    };
    const Case cases[] = {{0, 0, 1}, {2, 1, 1}, {2, 2, 2}, {3, 0, 2}, {4, 3, 2}, {4, 4, 3},
                          {5, 0, 3}, {8, 6, 3}, {9, 0, 4}, {1, 7, 4}, {100, 100, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(game::stageFor(retuned(), c.played, c.wins), c.stage) << "played " << c.played << ", won " << c.wins;
}

TEST(StageChoice, NoCountEverTakesAStageBack) {
    const auto v = retuned();
    for (int played = 0; played < 12; ++played)
        for (int wins = 0; wins <= played; ++wins) {
            EXPECT_GE(game::stageFor(v, played + 1, wins), game::stageFor(v, played, wins));
            EXPECT_GE(game::stageFor(v, played, wins + 1), game::stageFor(v, played, wins));
        }
}

}  // namespace
