/*
 * Checks what surrounds a match: the offer to review the game after a win, and the help and leave
 * panels with the ways back to the menu. The review tests write the launch and match counters,
 * force an end through the bars and let time run, then read the double's requests, the analytics
 * events, the log and the stored flag. The panel test calls the manager's methods directly on a
 * bare table.
 */
#include "game/shell/match_shell.h"

#include "../resolution/match_table.h"
#include "engine/core/log.h"
#include "engine/services/localization.h"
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
        // The callback holds its own copy of the shared pointer, not the table, so the double
        // lives as long as the runtime can still poll it.
        t.runtime.inputPhase = [r = review] { r->poll(); };
    }
    // Sets the bars to a winning or a losing state, has the match judge them, and runs on long
    // enough for the review flow to get through its steps.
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
    // The match being finished counts too: 2 launches with 1 match before it give 2 + 2 = 4, which
    // is over the limit, while 2 with none before give 3.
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
        // Set before the match ends, since that is when the offer is decided.
        if (c.reviewedBefore) r.t.runtime.settings().SetInt("has_reviewed", 1);
        r.finish(c.win);
        EXPECT_EQ(r.prompts(), c.prompted ? 1 : 0);
        EXPECT_EQ(r.review->requests, c.prompted ? 1 : 0);
        // The flag is stored with the prompt, which is what keeps later wins quiet; a loss or a
        // count that is too low leaves it at 0.
        EXPECT_EQ(r.t.runtime.settings().GetInt("has_reviewed"), c.prompted || c.reviewedBefore ? 1 : 0);
    }
}

TEST(ReviewPrompt, ReportsBothCountsAsStrings) {
    ReviewTable r(2, 1);
    r.finish(true);
    // The next line reads the last event, which would be undefined on an empty list, so the test
    // stops here if there was no prompt.
    ASSERT_EQ(r.prompts(), 1);
    // Both numbers are quoted in the JSON. The second is 2 although 1 was stored at first, because
    // the finished match has been added.
    EXPECT_EQ(r.t.analytics->events.back().json, R"({"launchedTimes":"2", "playedTimes":"2"})");
    EXPECT_EQ(game::reviewReport(13, 0), R"({"launchedTimes":"13", "playedTimes":"0"})");
}

// The flow's steps are for a developer: they go to the log, never onto the result screen; the dialog a desktop
// shows speaks the player's language.
TEST(ReviewPrompt, EachStepOfTheFlowIsLoggedAndTheDialogGetsThePlayersTexts) {
    // An error ends the flow where it happens: a failed request gives no ticket and no launch, a
    // failed launch comes after both.
    struct Case {
        const char* requestError;
        const char* launchError;
        std::vector<std::string> steps;
    } cases[] = {
        {"", "", {"reviewAndroidRequestInfo", "ticket-1", "reviewAndroidFlow"}},
        {"PlayStoreNotFound", "", {"reviewAndroidRequestInfo", "PlayStoreNotFound"}},
        {"", "ReviewFlowCancelled", {"reviewAndroidRequestInfo", "ticket-1", "reviewAndroidFlow", "ReviewFlowCancelled"}},
    };
    for (const auto& c : cases) {
        ReviewTable r(4, 0);
        auto localization = std::make_shared<eng::Localization>();
        localization->setTables({{"ru", "Русский"}}, {{"ru",
                                                       {{"review.title", "Нравится?"},
                                                        {"review.text", "Оцените"},
                                                        {"review.rate", "Оценить"},
                                                        {"review.later", "Позже"}}}});
        r.t.runtime.provide<eng::Localization>(localization);
        r.review->requestError = c.requestError;
        r.review->launchError = c.launchError;
        // The captured log outlives a case, so lines from the previous one would be counted again.
        eng::log::clearCapture();
        r.finish(true);
        std::vector<std::string> logged;
        // Other lines are skipped, and the 15 characters of the prefix are cut off to leave the
        // step itself.
        for (const auto& line : eng::log::captured())
            if (line.text.starts_with("Review prompt: ")) logged.push_back(line.text.substr(15));
        EXPECT_EQ(logged, c.steps);
        // The request's result is let go on each of the three paths, failed or not.
        EXPECT_FALSE(r.t.m->_playReviewInfo.has_value());
        for (auto* text : r.t.scene().componentsOfType<eng::Text>())
            for (const auto& step : c.steps) EXPECT_EQ(text->text.find(step), std::string::npos) << text->text;
        const eng::ReviewTexts& shown = r.review->texts;
        // The texts are handed over at the launch, so there are none to compare after a failed
        // request. Testing the first character checks for an empty C string, where comparing
        // pointers would not.
        if (c.requestError[0] == 0) {
            EXPECT_EQ((std::vector<std::string>{shown.title, shown.text, shown.rate, shown.later}),
                      (std::vector<std::string>{"Нравится?", "Оцените", "Оценить", "Позже"}));
        }
    }
}

TEST(ReviewPrompt, AFailedRequestIsNotRetriedByTheNextWin) {
    ReviewTable r(4, 0);
    r.review->requestError = "PlayStoreNotFound";
    r.finish(true);
    ASSERT_EQ(r.prompts(), 1);
    // Clearing the end flag lets the same table be judged a second time. The settings stay, so the
    // offer already used up by the failed request still counts.
    testState(*r.t.m).flagEndgame = false;  // the next won match of the same installation
    r.finish(true);
    EXPECT_EQ(r.prompts(), 1);
    EXPECT_EQ(r.review->requests, 1);
}

TEST(MatchControls, PanelsToggleAndBothWaysOutLeadToTheMenu) {
    // Member function pointers run the same checks for both ways out, each on a new table because
    // leaving replaces the scene.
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
        // The help panel was left shown when it was created, so its first toggle hides it, while
        // the exit panel was hidden first and its first toggle shows it.
        EXPECT_FALSE(t.m->panelHelp->activeSelf());
        ((*t.m).*leave)();
        // Slightly more than one frame at 60 a second, enough for the requested scene to become
        // active.
        t.runFor(0.02);
        EXPECT_EQ(t.runtime.activeSceneIndex(), 0);
    }
}

}  // namespace
