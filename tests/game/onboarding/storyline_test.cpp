/*
 * Checks which story the menu opens for the stored counters, and how that story pages and closes.
 * The fixture stores the counters, then loads a menu with a Storyline, its three page lists, the
 * dots and a disabled menu animation. The choice is made during that load, so the tests only read
 * its result or go on with HandleSwipe and CloseStory. The menu animation shows who has control:
 * it stays off while a story is open or the intro is still to be closed.
 */
#include "game/onboarding/storyline.h"

#include "../shell/shell_fixture.h"
#include "engine/anim/animation.h"
#include "game/match/base_game_configuration.h"

#include <gtest/gtest.h>

using game::SwipeDirection;

namespace {

// Stories of 3, 2 and 4 pages, four dots, the stage from the stored counters.
struct Stories : ::testing::Test {
    ShellFixture f;
    game::Storyline* story = nullptr;
    game::SwipeDetector* swipes = nullptr;
    eng::Animation* menuAnimation = nullptr;

    // The defaults describe a player who has closed the intro and seen no story. All three values
    // are written before the load, since the components read them as the scene starts. In these
    // tests 0 plays make no story due, 6 make story 2 due and 12 make story 3 due.
    void start(int played, int intro = 1, int storyline = 0) {
        f.settings().SetInt("played_times", played);
        f.settings().SetInt("Intro", intro);
        f.settings().SetInt("Storyline", storyline);
        f.load([this](eng::Scene& s) {
            auto& root = s.CreateObject("menu");
            auto& config = root.AddComponent<game::BaseGameConfiguration>();
            swipes = &root.AddComponent<game::SwipeDetector>();
            menuAnimation = &root.AddComponent<eng::Animation>();
            menuAnimation->setEnabled(false);
            story = &root.AddComponent<game::Storyline>();
            story->baseGameConfiguration = config;
            story->swipeDetector = swipes;
            story->introBackground = s.CreateObject("backdrop", root);
            story->introBackground->SetActive(false);
            story->animator = menuAnimation;
            // Each page starts hidden, so an active page is one that the storyline opened. The
            // lists differ in length, which lets a test tell the stories apart by size.
            auto pages = [&](int n) {
                game::Pages out;
                for (int i = 0; i < n; ++i) {
                    auto& page = s.CreateObject("page", root);
                    page.SetActive(false);
                    out.push_back(page);
                }
                return out;
            };
            story->introScreens_1 = pages(3);
            story->introScreens_2 = pages(2);
            story->introScreens_3 = pages(4);
            // Four dots match the longest story; a shorter one must leave the surplus dots hidden.
            for (int i = 0; i < 4; ++i) {
                auto& dot = s.CreateObject("dot", root);
                dot.SetActive(false);
                story->introNumberIndication.push_back(&dot.AddComponent<eng::Image>());
            }
        });
    }
    bool dotShown(int i) const { return story->introNumberIndication[size_t(i)]->gameObject().activeSelf(); }
};

// Stories 1 and 2 are passed over, not queued: the stored value jumps from 0 to 3 as story 3
// opens, without waiting for it to be closed.
TEST_F(Stories, OnlyTheNewestDueStoryShowsAndCountsAsSeenWhenItOpens) {
    start(12);  // stage 4 on the first visit after stage 1
    EXPECT_TRUE(story->IsStoryShowing);
    EXPECT_EQ(story->introScreensTemp, story->introScreens_3);
    EXPECT_TRUE(story->introScreens_3[0]->activeSelf());
    EXPECT_FALSE(story->introScreens_1[0]->activeSelf());
    EXPECT_EQ(f.settings().GetInt("Storyline"), 3);
    EXPECT_FALSE(menuAnimation->enabled());
}

TEST_F(Stories, NoStoryDueStartsTheMenuAnimationOnlyOnceTheIntroIsClosed) {
    start(0, 1);
    EXPECT_FALSE(story->IsStoryShowing);
    EXPECT_TRUE(menuAnimation->enabled());
}

// With "Intro" at 0 the intro is still open, and starting the animation here would run it behind
// the intro's pages.
TEST_F(Stories, NoStoryDueLeavesTheMenuAnimationToTheIntro) {
    start(0, 0);
    EXPECT_FALSE(menuAnimation->enabled());
}

// Six plays make story 2 due, but the stored 2 already covers it, so the menu carries on as if no
// story were due.
TEST_F(Stories, ASeenStoryDoesNotShowAgain) {
    start(6, 1, 2);  // stage 3, story 2 already seen
    EXPECT_FALSE(story->IsStoryShowing);
    EXPECT_TRUE(menuAnimation->enabled());
}

TEST_F(Stories, AShortStoryShowsOnlyItsDotsAndStopsAtItsLastPage) {
    start(6);  // stage 3: story 2, two pages
    ASSERT_EQ(story->introScreensTemp.size(), 2u);
    EXPECT_TRUE(dotShown(1));
    EXPECT_FALSE(dotShown(2));
    // Calls the handler directly, so neither touch positions nor the detector's minimum distance
    // matter here.
    story->HandleSwipe({SwipeDirection::Left, {}, {}});
    EXPECT_EQ(story->currentScreenIndex, 1);
    // Frames pass between the swipes, so that the second is refused because index 1 is the last of
    // two pages, not because it follows a turn too closely.
    f.frames(70);
    story->HandleSwipe({SwipeDirection::Left, {}, {}});
    EXPECT_EQ(story->currentScreenIndex, 1);

    story->CloseStory();
    EXPECT_FALSE(story->IsStoryShowing);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(dotShown(i));
    // Page 1 was the one on show when the story closed, so closing has to hide the current page,
    // not just the first.
    EXPECT_FALSE(story->introScreensTemp[1]->activeSelf());
    EXPECT_FALSE(story->introBackground->activeSelf());
    EXPECT_TRUE(menuAnimation->enabled());
}

}  // namespace
