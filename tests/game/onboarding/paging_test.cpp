/*
 * Checks how a tap or a swipe turns the pages of the intro. The two PageTurn tests call pure
 * functions that return a page step of -1, 0 or 1. The others run a StartIntro in a scene that the
 * fixture builds, with a swipe detector, a slide animation, a menu animation, three pages and
 * their dots. Such a test writes any stored setting first, then calls start(), sends touches and
 * runs frames, and reads the outcome from the components.
 */
#include "game/onboarding/intro.h"
#include "game/onboarding/intro_pages.h"

#include "../shell/shell_fixture.h"
#include "engine/anim/animation.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

using game::SwipeDirection;
using Phase = eng::TouchPhase;

namespace {

// On a width of 1000 the limits are 350 and 650, and both still belong to the idle middle: 349
// steps back, 350 and 650 do nothing, 651 steps forward. The index then limits the step, so a
// story with a single page turns neither way.
TEST(PageTurn, TapsPageOnlyFromTheOuterThirtyFivePercent) {
    struct Case {
        float x;
        int index, count, expected;
    } cases[] = {
        {349, 1, 3, -1}, {350, 1, 3, 0}, {500, 1, 3, 0}, {650, 1, 3, 0}, {651, 1, 3, 1},
        {10, 0, 3, 0},   // first page: nothing before it
        {990, 2, 3, 0},  // last page: nothing after it
        {990, 0, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::pageTurnForTap(c.x, 1000, c.index, c.count), c.expected) << "x " << c.x << " page " << c.index;
}

// The step is 0 when it would leave the range 0 to count - 1: Left on page 1 turns to page 2 of
// three pages, but does nothing when there are two. Vertical swipes give 0 even on a middle page.
TEST(PageTurn, LeftSwipeGoesForwardRightSwipeBackWithinTheStory) {
    struct Case {
        SwipeDirection direction;
        int index, count, expected;
    } cases[] = {
        {SwipeDirection::Left, 0, 3, 1},  {SwipeDirection::Left, 2, 3, 0},  {SwipeDirection::Left, 1, 2, 0},
        {SwipeDirection::Right, 1, 3, -1}, {SwipeDirection::Right, 0, 3, 0}, {SwipeDirection::Up, 1, 3, 0},
        {SwipeDirection::Down, 1, 3, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::pageTurnForSwipe(c.direction, c.index, c.count), c.expected)
            << int(c.direction) << " on page " << c.index << " of " << c.count;
}

// The menu's intro layer: three pages, their dots, the slider over a 1080-wide canvas.
struct Intro : ::testing::Test {
    ShellFixture f;
    // Null until build() runs inside start(), so a test must call start() before it uses any of
    // these pointers.
    game::StartIntro* intro = nullptr;
    game::SwipeDetector* swipes = nullptr;
    game::WindowAnimation* slider = nullptr;
    eng::Animation* menuAnimation = nullptr;

    void build(eng::Scene& s) {
        auto& canvas = s.CreateObject("canvas");
        canvas.AddComponent<eng::RectTransform>().sizeDelta = {1080, 1920};
        swipes = &canvas.AddComponent<game::SwipeDetector>();
        swipes->minDistanceForSwipe = 50;
        slider = &canvas.AddComponent<game::WindowAnimation>();
        slider->canvas = canvas.GetComponent<eng::RectTransform>();
        slider->animationCurve = eng::AnimationCurve::Linear();
        menuAnimation = &canvas.AddComponent<eng::Animation>();
        // Disabled here, so that finding it enabled later shows that closing the intro started it.
        menuAnimation->setEnabled(false);
        intro = &canvas.AddComponent<game::StartIntro>();
        intro->swipeDetector = swipes;
        intro->windowAnimation = slider;
        intro->animator = menuAnimation;
        intro->introBackground = s.CreateObject("backdrop", canvas);
        // The backdrop and the dots begin hidden, so a test that finds them active knows the intro
        // showed them.
        intro->introBackground->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            auto& page = s.CreateObject("page", canvas);
            page.SetActive(i == 0);
            intro->introScreens.push_back(page);
            auto& dot = s.CreateObject("dot", canvas);
            dot.SetActive(false);
            intro->introNumberIndication.push_back(&dot.AddComponent<eng::Image>());
        }
    }
    void start() {
        // Touches are in pixels of this 1000-wide screen, so the paging limits lie at x 350 and
        // 650. Slides are measured in units of the 1080-wide canvas instead.
        f.screen->size = {1000, 2000};
        f.load([this](eng::Scene& s) { build(s); });
    }
    bool shown(int page) const { return intro->introScreens[size_t(page)]->activeSelf(); }
    eng::Color dot(int i) const { return intro->introNumberIndication[size_t(i)]->color; }
};

// With no "Intro" value stored the intro opens by itself. The current page's dot turns opaque
// black and the others keep defaultColor.
TEST_F(Intro, FirstLaunchShowsTheFirstPageWithItsDotMarked) {
    start();
    EXPECT_TRUE(intro->isNewStart);
    EXPECT_TRUE(intro->introBackground->activeSelf());
    EXPECT_TRUE(shown(0));
    EXPECT_EQ(dot(0), eng::Color(0, 0, 0, 1));
    EXPECT_EQ(dot(1), intro->defaultColor);
    EXPECT_TRUE(intro->introNumberIndication[2]->gameObject().activeSelf());
    EXPECT_EQ(f.runtime.targetFrameRate, 60);
}

TEST_F(Intro, ATapPagesAtOnceAndTheSwipeOfTheSameGestureIsIgnoredWhileTheSlideRuns) {
    start();
    // x 900 lies beyond 650, so the page turns on touch-down, before the gesture can become a
    // swipe.
    f.touch(Phase::Began, {900, 1000});
    EXPECT_EQ(intro->currentScreenIndex, 1);
    EXPECT_TRUE(slider->IsAnimating);
    EXPECT_TRUE(shown(1));
    // Far above the minimum of 50, this swipe would lead on to page 2 if the running slide did not
    // block it. One gesture must not turn two pages.
    f.touch(Phase::Ended, {500, 1000});  // a 400 px left swipe
    EXPECT_EQ(intro->currentScreenIndex, 1);

    f.frames(70);  // the one-second slide ends
    EXPECT_FALSE(slider->IsAnimating);
    EXPECT_FALSE(shown(0));
    EXPECT_NEAR(intro->introScreens[0]->transform().localPosition.x, -1080, 40);
    EXPECT_NEAR(intro->introScreens[1]->transform().localPosition.x, 0, 40);

    // The touch goes down at x 500, in the idle middle, so only the swipe can turn the page here.
    f.gesture({500, 1000}, {900, 1000});  // a right swipe goes back, entering from the left
    EXPECT_EQ(intro->currentScreenIndex, 0);
    // Ten frames stop the slide partway: the entering page is still left of the centre while the
    // leaving one has already moved right.
    f.frames(10);
    EXPECT_LT(intro->introScreens[0]->transform().localPosition.x, 0);
    EXPECT_GT(intro->introScreens[1]->transform().localPosition.x, 0);
}

TEST_F(Intro, CloseStoresItHidesEverythingAndStartsTheMenuAnimation) {
    start();
    intro->CloseIntroScreen();
    EXPECT_EQ(f.settings().GetInt("Intro"), 1);
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(intro->introBackground->activeSelf());
    EXPECT_FALSE(intro->introNumberIndication[0]->gameObject().activeSelf());
    EXPECT_TRUE(menuAnimation->enabled());
    // The same touch turns the page while the intro is open, so an unchanged index shows that a
    // closed intro ignores taps.
    f.touch(Phase::Began, {900, 1000});
    EXPECT_EQ(intro->currentScreenIndex, 0);
}

TEST_F(Intro, ASeenIntroNeverShowsAgain) {
    // Must be stored before start(), because the intro decides while the scene loads whether to
    // show.
    f.settings().SetInt("Intro", 1);
    start();
    EXPECT_FALSE(intro->isNewStart);
    EXPECT_FALSE(intro->introBackground->activeSelf());
    // This gesture would count both as a tap in the right zone and as a left swipe, so it covers
    // both ways of paging.
    f.gesture({900, 1000}, {100, 1000});
    EXPECT_EQ(intro->currentScreenIndex, 0);
}

}  // namespace
