/*
 * Checks how a configuration turns the stored match counts into a stage, and that stage into its
 * pair of hp and publicity values. The tests build a scene around one configuration, with counts
 * and value lists of their choice, and then question it directly.
 */
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "game/match/base_game_configuration.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// A scene holding one configuration with the given base values, under the given stored counts.
struct ConfigScene {
    ConfigScene(int played, int wins, std::vector<float> hp = {16, 14, 13, 12}, std::vector<float> pub = {6, 6, 7, 8})
        : runtime(std::make_unique<eng::MemorySettings>(), 1) {
        // A negative count is not written at all, so the case -1, -1 runs on settings without
        // either key.
        if (played >= 0) runtime.settings().SetInt("played_times", played);
        if (wins >= 0) runtime.settings().SetInt("total_wins", wins);
        runtime.registerScene(1, [this, hp, pub](eng::Scene& s) {
            auto& c = s.CreateObject("configuration").AddComponent<BaseGameConfiguration>();
            c.values.hpValues = hp;
            c.values.publicityValues = pub;
            config = &c;
        });
        runtime.loadScene(1);
    }
    eng::Runtime runtime;
    BaseGameConfiguration* config = nullptr;
};

TEST(BaseGameConfiguration, StageFollowsPlayedAndWonMatches) {
    struct Case {
        int played, wins, stage;
    };
    // Either count alone can raise the stage: 12 played with none won gives 4, and so does 0
    // played with 6 won. Neighbouring rows pin the limits, as 5, 2 stays at 2 while 5, 3 reaches
    // 3.
    const Case cases[] = {{-1, -1, 1}, {1, 0, 1}, {1, 1, 2}, {2, 0, 2}, {5, 2, 2}, {5, 3, 3},
                          {6, 0, 3},   {11, 5, 3}, {12, 0, 4}, {0, 6, 4}};
    for (const auto& c : cases) {
        ConfigScene s(c.played, c.wins);
        EXPECT_EQ(s.config->CurrentStage(), c.stage) << "played " << c.played << ", won " << c.wins;
    }
}

TEST(BaseGameConfiguration, GivesTheCurrentOrANamedStagesPair) {
    ConfigScene s(6, 0);  // stage 3
    // Passing 0 asks for the current stage, here 3, whose values sit at index 2 of the lists.
    EXPECT_EQ(s.config->GetConfigurationByStage(0), (std::pair<float, float>{13, 7}));
    EXPECT_EQ(s.config->GetConfigurationByStage(2), (std::pair<float, float>{14, 6}));
}

TEST(BaseGameConfiguration, MissingStageFallsBackToFullHpWithAWarning) {
    // Twelve played matches give stage 4, but the lists hold only three entries.
    ConfigScene s(12, 0, {16, 14, 13}, {6, 6, 7});
    eng::log::clearCapture();
    EXPECT_EQ(s.config->GetConfigurationByStage(0), (std::pair<float, float>{20, 0}));
    EXPECT_TRUE(eng::log::wasLogged(eng::log::Level::Warning, "Step configuration for step(4) does not exist."));
}

}  // namespace
}  // namespace game
