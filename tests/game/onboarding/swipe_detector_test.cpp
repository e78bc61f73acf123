/*
 * Checks when the swipe detector announces a swipe and in which direction. The fixture loads a
 * scene with one detector and subscribes to OnSwipe, so each announced direction lands in a list
 * that the tests compare after sending touches. Positions are in pixels with y growing upwards.
 */
#include "game/onboarding/swipe_detector.h"

#include "../shell/shell_fixture.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <vector>

using game::SwipeDirection;
using Phase = eng::TouchPhase;

namespace {

struct Swipes : ::testing::Test {
    ShellFixture f;
    game::SwipeDetector* detector = nullptr;
    std::vector<SwipeDirection> seen;

    // The detector exists only once the scene is loaded, so the minimum and the subscription come
    // after the load.
    void SetUp() override {
        f.load([this](eng::Scene& s) { detector = &s.CreateObject("swipes").AddComponent<game::SwipeDetector>(); });
        detector->minDistanceForSwipe = 50;
        detector->OnSwipe.subscribe([this](game::SwipeData d) { seen.push_back(d.Direction); });
        eng::log::clearCapture();
    }
};

// The minimum applies to the straight-line length, not to each axis: (30, -30) is about 42 long
// and fails, (60, -60) is about 85 and passes. The longer axis then gives the direction, and a tie
// goes to the horizontal.
TEST_F(Swipes, DirectionIsJudgedOnTheLineFromDownToRelease) {
    struct Case {
        glm::vec2 delta;
        std::vector<SwipeDirection> expected;
    } cases[] = {
        {{50, 0}, {SwipeDirection::Right}},      // exactly the minimum counts
        {{49, 0}, {}},                           // a pixel short does not
        {{30, -30}, {}},                         // 42 px: too short for a minimum of 50
        {{60, -60}, {SwipeDirection::Right}},    // exactly diagonal is horizontal
        {{-60, 61}, {SwipeDirection::Up}},
        {{-80, 10}, {SwipeDirection::Left}},
        {{5, -90}, {SwipeDirection::Down}},
    };
    for (const auto& c : cases) {
        // The list is shared by all cases, so it is emptied before each gesture.
        seen.clear();
        f.gesture({500, 900}, glm::vec2(500, 900) + c.delta);
        EXPECT_EQ(seen, c.expected) << "delta " << c.delta.x << "," << c.delta.y;
    }
}

// No minimum applies in this function. (-30, 31) is Up because 31 exceeds 30; the zero vector is a
// tie, hence horizontal, and its x is not positive, hence Left.
TEST(SwipeDirectionOf, DiagonalsAndTheZeroVector) {
    EXPECT_EQ(game::swipeDirectionOf({30, -30}), SwipeDirection::Right);
    EXPECT_EQ(game::swipeDirectionOf({-30, 31}), SwipeDirection::Up);
    // With a minimum of 0 a tap would be announced as Left: hence a clearly non-zero minimum in content.
    EXPECT_EQ(game::swipeDirectionOf({0, 0}), SwipeDirection::Left);
}

// The finger travels 400 to the right, but from touch-down to release it has only moved 200 down,
// so Down is the single announcement.
TEST_F(Swipes, OnlyTheReleaseCountsNotThePathInBetween) {
    f.touch(Phase::Began, {500, 900});
    f.touch(Phase::Moved, {900, 900});
    f.touch(Phase::Stationary, {900, 900});
    f.touch(Phase::Ended, {500, 700});
    EXPECT_EQ(seen, std::vector{SwipeDirection::Down});
}

TEST_F(Swipes, PausedAndCancelledTouchesAnnounceNothing) {
    detector->isPaused = true;
    f.gesture({500, 900}, {900, 900});
    // Both positions stay at zero, so a paused detector does not even record the touch.
    EXPECT_EQ(detector->fingerDownPosition, glm::vec2(0));
    EXPECT_EQ(detector->fingerUpPosition, glm::vec2(0));

    detector->isPaused = false;
    f.touch(Phase::Began, {500, 900});
    // The cancel comes 400 px from the touch-down, far enough for a swipe, so only its phase keeps
    // it silent.
    f.touch(Phase::Canceled, {900, 900});
    EXPECT_TRUE(seen.empty());
}

TEST_F(Swipes, AReleaseWhoseTouchDownWentUnseenIsNoSwipe) {
    // While inactive the detector misses the touch-down. The release is 800 px away from it, yet
    // without a recorded start there is nothing to measure.
    detector->gameObject().SetActive(false);
    f.touch(Phase::Began, {100, 900});
    detector->gameObject().SetActive(true);
    f.touch(Phase::Ended, {900, 900});
    EXPECT_TRUE(seen.empty());
}

// The last argument places a second finger, which travels 800 px, while the first moves only 10
// and stays below the minimum of 50.
TEST_F(Swipes, OnlyTheFirstFingerCounts) {
    f.touch(Phase::Began, {500, 900}, glm::vec2{100, 100});
    f.touch(Phase::Ended, {500, 910}, glm::vec2{900, 100});
    EXPECT_TRUE(seen.empty());
}


}  // namespace
