#include "game/shell/match_shell.h"

#include "../resolution/match_table.h"
#include "engine/services/review.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

namespace {

// A match table whose end is forced by the bars, with a review double polled every frame.
struct ReviewTable {
    explicit ReviewTable(int launched, int playedBefore) {
        auto& s = t.runtime.settings();
        s.SetInt("launched_times", launched);
        s.SetInt("played_times", playedBefore);
        t.runtime.provide<eng::ReviewService>(review);
        t.runtime.inputPhase = [r = review] { r->poll(); };
        t.m->logText = &t.scene().CreateObject("log").AddComponent<eng::Text>();
    }
    void finish(bool win) {
        testState(*t.m).hpV = win ? 10 : 0;
        testState(*t.m).publicityV = win ? 20 : 5;
        t.m->CheckEndgame();
        t.runFor(1.5);
    }
    int prompts() const {
        int n = 0;
        for (auto& e : t.analytics->events) n += e.name == "TryInappReview";
        return n;
    }
    MatchTable t;
    std::shared_ptr<eng::FakeReviewService> review = std::make_shared<eng::FakeReviewService>();
};

TEST(ReviewPrompt, OfferedAfterAWinOnceLaunchesAndMatchesAddUpToMoreThanThree) {
    struct Case {
        int launched, playedBefore;
        bool win, reviewedBefore, prompted;
    } cases[] = {
        {2, 0, true, false, false},  // 2 + 1 is not more than 3
        {2, 1, true, false, true},
        {10, 5, false, false, false},  // never after a loss
        {10, 5, true, true, false},    // once per installation
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.launched << " launches, " << c.playedBefore << " played, win " << c.win);
        ReviewTable r(c.launched, c.playedBefore);
        if (c.reviewedBefore) r.t.runtime.settings().SetInt("has_reviewed", 1);
        r.finish(c.win);
        EXPECT_EQ(r.prompts(), c.prompted ? 1 : 0);
        EXPECT_EQ(r.review->requests, c.prompted ? 1 : 0);
        EXPECT_EQ(r.t.runtime.settings().GetInt("has_reviewed"), c.prompted || c.reviewedBefore ? 1 : 0);
    }
}

TEST(ReviewPrompt, ReportsBothCountsAsStrings) {
    ReviewTable r(2, 1);
    r.finish(true);
    ASSERT_EQ(r.prompts(), 1);
    EXPECT_EQ(r.t.analytics->events.back().json, R"({"launchedTimes":"2", "playedTimes":"2"})");
    EXPECT_EQ(game::reviewReport(13, 0), R"({"launchedTimes":"13", "playedTimes":"0"})");
}

TEST(ReviewPrompt, EachStepOfTheFlowIsAppendedToTheLogLabel) {
    struct Case {
        const char* requestError;
        const char* launchError;
        const char* log;
    } cases[] = {
        {"", "", "\nreviewAndroidRequestInfo\nticket-1\nreviewAndroidFlow"},
        {"PlayStoreNotFound", "", "\nreviewAndroidRequestInfo\nPlayStoreNotFound"},
        {"", "ReviewFlowCancelled", "\nreviewAndroidRequestInfo\nticket-1\nreviewAndroidFlow\nReviewFlowCancelled"},
    };
    for (const auto& c : cases) {
        ReviewTable r(4, 0);
        r.review->requestError = c.requestError;
        r.review->launchError = c.launchError;
        r.finish(true);
        EXPECT_EQ(r.t.m->logText->text, c.log);
        EXPECT_FALSE(r.t.m->_playReviewInfo.has_value());
    }
}

TEST(ReviewPrompt, AFailedRequestIsNotRetriedByTheNextWin) {
    ReviewTable r(4, 0);
    r.review->requestError = "PlayStoreNotFound";
    r.finish(true);
    ASSERT_EQ(r.prompts(), 1);
    testState(*r.t.m).flagEndgame = false;  // the next won match of the same installation
    r.finish(true);
    EXPECT_EQ(r.prompts(), 1);
    EXPECT_EQ(r.review->requests, 1);
}

TEST(MatchControls, PanelsToggleAndBothWaysOutLeadToTheMenu) {
    for (auto leave : {&game::gameManager::restart, &game::gameManager::Exit}) {
        MatchTable t;
        t.runtime.registerScene(0, [](eng::Scene&) {});
        t.m->panelExit = &t.scene().CreateObject("exit");
        t.m->panelHelp = &t.scene().CreateObject("help");
        t.m->panelExit->SetActive(false);
        t.m->ShowPanelExit();
        EXPECT_TRUE(t.m->panelExit->activeSelf());
        t.m->ShowPanelExit();
        EXPECT_FALSE(t.m->panelExit->activeSelf());
        t.m->ShowPanelHelp();
        EXPECT_FALSE(t.m->panelHelp->activeSelf());
        ((*t.m).*leave)();
        t.runFor(0.02);
        EXPECT_EQ(t.runtime.activeSceneIndex(), 0);
    }
}

}  // namespace
