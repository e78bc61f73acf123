// When the guide runs: only in a match that starts with the guide not yet done, and again after one left early.
#include "../match_fixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Plays the first stat card of the hand whenever the table point is free, as a play does.
void playWhenFree(gameManager& m) {
    if (!testState(m).flagPlaying || gameManager::hasChild(m.targetPointPlayer)) return;
    for (const auto& object : m.cardsPlayer) {
        card* c = object ? object->GetComponent<card>() : nullptr;
        if (!c || c->flagBeingDealt) continue;
        c->transform().setParent(m.targetPointPlayer);
        m.cardMy = eng::Ref<card>(c);
        c->ApplyEventToCard(false);
        return;
    }
}

TEST(TutorialDone, NoPanelOpensAndTheCounterStillCountsTheBotsPlays) {
    MatchFixture f({{"Education", 1}, {"Turorial_7", 1}});
    f.load(1);
    StartTutorial& t = f.tutorial();
    EXPECT_FALSE(t.IsEducation || t.IsEducation2 || t.IsFirstParty());
    EXPECT_EQ(t.StepEducation, 0);
    int panelFrames = 0;
    f.afterFrame = [&] {
        for (size_t i = 0; i < t.TutorialPanels.size(); ++i) panelFrames += t.panelShown(i);
        playWhenFree(f.manager());
    };
    f.until([&] { return t.StepEducation >= 4 || testState(f.manager()).flagEndgame; }, 5.0 * 60.0);
    EXPECT_EQ(panelFrames, 0);
    EXPECT_EQ(f.runtime.settings().GetInt("Education"), 1);
}

TEST(TutorialLeftEarly, TheNextMatchStartsTheGuideAgain) {
    MatchFixture f(std::map<std::string, int>{});  // a first launch
    f.load(1);
    f.until([&] { return f.tutorial().panelShown(1); }, 10.0);
    f.load(0);  // the match's exit
    f.frames(2);
    EXPECT_EQ(f.runtime.settings().GetInt("Education", 0), 0);
    f.load(1);
    f.frames(1);
    EXPECT_TRUE(f.tutorial().IsEducation);
    EXPECT_EQ(f.tutorial().StepEducation, 1);
    f.until([&] { return f.tutorial().panelShown(1); }, 10.0);
}

}  // namespace
}  // namespace game
