// The soak's checks must fail when a match goes wrong, or thousands of matches prove nothing.
#include "match_checks.h"

#include "../game/match_fixture.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace soak {
namespace {

struct Broken {
    const char* what;
    std::function<void(game::DealtMatch&)> breakIt;
    double seconds;        // how long the broken match runs before the checks must have spoken
    float dt;              // its frames' length
    const char* expected;  // a part of the reason
};

const Broken kBroken[] = {
    {"hp above its range", [](game::DealtMatch& f) { testState(f.manager()).hpV = 21; }, 0.1, 1.0f / 60, "the hp bar holds 21"},
    {"hp not whole", [](game::DealtMatch& f) { testState(f.manager()).hpV = 12.5f; }, 0.1, 1.0f / 60, "the hp bar holds 12.5"},
    {"publicity not a number", [](game::DealtMatch& f) { testState(f.manager()).publicityV = std::nanf(""); }, 0.1, 1.0f / 60, "the publicity bar"},
    {"respect below its range", [](game::DealtMatch& f) { testState(f.manager()).respectV = -6; }, 0.1, 1.0f / 60, "the respect bar holds -6"},
    {"an error logged", [](game::DealtMatch&) { eng::log::error("The table fell over"); }, 0.1, 1.0f / 60, "The table fell over"},
    {"a hand slot never refilled",
     [](game::DealtMatch& f) {
         f.manager().setEnabled(false);  // its frame step refills the hands
         f.empty(2, true);
     },
     0.2, 1.0f / 60, "the bot's slot 2 stayed empty"},
    {"a match that stands still", [](game::DealtMatch& f) { testState(f.manager()).flagPlaying = false; }, kProgressSeconds + 1, 0.25f,
     "no round resolved"},
};

TEST(MatchChecks, SpeakUpWhenAMatchGoesWrong) {
    for (const Broken& b : kBroken) {
        game::DealtMatch f;
        MatchChecks checks;
        ASSERT_FALSE(checks.afterFrame(f.runtime)) << b.what << ": the healthy match already fails";
        b.breakIt(f);
        std::optional<std::string> reason;
        const double until = f.runtime.clock().time + b.seconds;
        while (!reason && f.runtime.clock().time < until) {
            f.platform.frames(1, b.dt);
            reason = checks.afterFrame(f.runtime);
        }
        ASSERT_TRUE(reason) << b.what << ": nothing was reported";
        EXPECT_NE(reason->find(b.expected), std::string::npos) << b.what << ": " << *reason;
        eng::log::clearCapture();
    }
}

TEST(MatchChecks, AHealthyMatchPassesAndItsRoundsAreCounted) {
    game::DealtMatch f;
    game::gameManager& m = f.manager();
    MatchChecks checks;
    eng::log::error("Bot playing: 11");  // the guided match's own line, written at error level by its rules
    for (int frame = 0; frame < 60 * 60 && !testState(m).flagEndgame && checks.rounds() < 2; ++frame) {
        if (testState(m).flagPlaying && !game::gameManager::hasChild(m.targetPointPlayer))
            for (size_t slot = 0; slot < m.cardsPlayer.size(); ++slot) {
                auto* object = m.cardsPlayer[slot].get();
                auto* c = object ? object->GetComponent<game::card>() : nullptr;
                if (c && !c->flagBeingDealt) {
                    f.play(slot, false);
                    break;
                }
            }
        f.frames(1);
        auto reason = checks.afterFrame(f.runtime);
        ASSERT_FALSE(reason) << *reason;
    }
    EXPECT_GE(checks.rounds(), 2);
}

// The guided match waits at each of its panels for the gesture the panel asks for, however long the player
// takes, and its first round is the player's card alone: a player slow at two panels has not stuck it, one
// who stops answering has.
TEST(MatchChecks, AGuidedMatchIsStuckOnlyWhenItTakesNoStepForTooLong) {
    game::MatchFixture f({}, 5);
    f.dt = 0.25f;
    f.load(1);
    game::StartTutorial& t = f.tutorial();
    MatchChecks checks;
    std::optional<std::string> reason;
    f.afterFrame = [&] {
        if (!reason) reason = checks.afterFrame(f.runtime);
    };
    auto waitAtThePanel = [&](size_t panel) {
        f.until([&] { return t.panelShown(panel); }, 30.0);
        f.frames(int((kProgressSeconds - 20) / f.dt));
        ASSERT_TRUE(t.panelShown(panel));
    };
    waitAtThePanel(1);
    f.tap(t.TutorialPanels[1]->findChild("button"));
    waitAtThePanel(2);
    EXPECT_FALSE(reason) << "a guided match waiting on its player was taken for a stuck one: " << *reason;

    f.frames(int(30 / f.dt));
    ASSERT_TRUE(reason) << "a guided match that took no step for " << kProgressSeconds + 10 << " s passed";
    EXPECT_NE(reason->find("no round resolved"), std::string::npos) << *reason;
}

}  // namespace
}  // namespace soak
