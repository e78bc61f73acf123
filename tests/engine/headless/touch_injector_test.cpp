/*
 * Feeds scripted finger calls to a headless runtime and compares what Input reports after every
 * frame with a written-out table. The first two tests work alike: calls go to the platform's
 * touches, a local lambda runs one frame and records the result, and the whole record is compared
 * at the end. The last test checks that the platform provides its services and that runUntil stops
 * on its condition or its time limit.
 */
#include "headless_fixture.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

struct Frame {
    int count;
    TouchPhase phase;
    glm::vec2 position;
};

TEST(TouchInjector, AnEndIsCountedInItsLastFrameAndGoneInTheNext) {
    HeadlessFixture f;
    const Input& input = *f.runtime.get<Input>();
    auto& t = f.platform.touches;
    std::vector<Frame> seen;
    auto frame = [&] {
        f.frames(1);
        // With no touch there is nothing to read, so Canceled and (-1, -1) stand in; the expected
        // rows with count 0 use the same pair.
        seen.push_back({input.touchCount(), input.touchCount() ? input.GetTouch(0).phase : TouchPhase::Canceled,
                        input.touchCount() ? input.GetTouch(0).position : glm::vec2(-1)});
    };
    t.down({10, 10});
    frame();
    frame();
    // Two moves before one frame come out as a single Moved at the last position, (30, 15).
    t.move({20, 10});
    t.move({30, 15});
    frame();
    t.up();
    // The finger counts as up from the call on, while Input still reports the touch, as Ended, in
    // the next frame.
    EXPECT_FALSE(t.fingerDown());
    frame();
    frame();
    // Down and up with no frame between still take two frames: Began, then Ended, and nothing in
    // the third.
    t.down({5, 5});
    t.up();  // a tap between two frames
    frame();
    frame();
    frame();

    std::vector<Frame> expected{{1, TouchPhase::Began, {10, 10}},  {1, TouchPhase::Stationary, {10, 10}},
                                {1, TouchPhase::Moved, {30, 15}},  {1, TouchPhase::Ended, {30, 15}},
                                {0, TouchPhase::Canceled, {-1, -1}}, {1, TouchPhase::Began, {5, 5}},
                                {1, TouchPhase::Ended, {5, 5}},    {0, TouchPhase::Canceled, {-1, -1}}};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].count, expected[i].count) << "frame " << i;
        EXPECT_EQ(seen[i].phase, expected[i].phase) << "frame " << i;
        EXPECT_EQ(seen[i].position, expected[i].position) << "frame " << i;
    }
}

// A cancelled touch ends like a lifted one but says so; a second finger rests behind the first and is
// the only touch once the first is up.
TEST(TouchInjector, CancelledTouchesAndASecondFinger) {
    HeadlessFixture f;
    const Input& input = *f.runtime.get<Input>();
    auto& t = f.platform.touches;
    std::vector<std::vector<Touch>> seen;
    auto frame = [&] {
        f.frames(1);
        seen.push_back(input.touches());
    };
    t.down({10, 10});
    frame();
    t.cancel();
    EXPECT_FALSE(t.fingerDown());
    frame();
    frame();
    t.down({20, 20});
    frame();
    t.downSecond({50, 50});
    frame();
    // Changes nothing: the finger stays at (50, 50), which the loop below checks for every touch
    // with id 1.
    t.downSecond({60, 60});  // already down
    t.up();
    frame();
    frame();
    t.liftSecond();
    frame();
    frame();

    using P = TouchPhase;
    // One inner list per frame. From the seventh frame on the second finger stands at index 0 but
    // keeps its id 1.
    const std::vector<std::vector<std::pair<int, P>>> expected{
        {{0, P::Began}}, {{0, P::Canceled}}, {},
        {{0, P::Began}}, {{0, P::Stationary}, {1, P::Began}}, {{0, P::Ended}, {1, P::Stationary}},
        {{1, P::Stationary}}, {{1, P::Ended}}, {}};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        ASSERT_EQ(seen[i].size(), expected[i].size()) << "frame " << i;
        for (size_t k = 0; k < seen[i].size(); ++k) {
            EXPECT_EQ(seen[i][k].fingerId, expected[i][k].first) << "frame " << i << " touch " << k;
            EXPECT_EQ(seen[i][k].phase, expected[i][k].second) << "frame " << i << " touch " << k;
            if (seen[i][k].fingerId == 1) {
                EXPECT_EQ(seen[i][k].position, glm::vec2(50, 50)) << "frame " << i;
            }
        }
    }
}

TEST(HeadlessPlatform, ProvidesEveryServiceAndRunsUntilAConditionHolds) {
    HeadlessFixture f;
    EXPECT_NE(f.runtime.get<AudioDevice>(), nullptr);
    EXPECT_NE(f.runtime.get<Browser>(), nullptr);
    EXPECT_NE(f.runtime.get<ReviewService>(), nullptr);
    EXPECT_NE(f.runtime.get<Analytics>(), nullptr);
    EXPECT_NE(f.runtime.get<Localization>(), nullptr);
    EXPECT_NE(f.runtime.get<TextMetrics>(), nullptr);
    // The runtime hands out the platform's own screen object, not a copy.
    EXPECT_EQ(f.runtime.get<Screen>(), &f.platform.screen);

    double start = f.runtime.clock().time;
    EXPECT_TRUE(f.platform.runUntil([&] { return f.runtime.clock().time >= start + 0.5; }, 2.0));
    // This condition cannot hold, so the run ends at its limit; 0.5 s and 0.25 s add up to the
    // 0.75 s checked next.
    EXPECT_FALSE(f.platform.runUntil([] { return false; }, 0.25));
    EXPECT_NEAR(f.runtime.clock().time, start + 0.75, 0.02);
    EXPECT_EQ(f.platform.screenOf({0, 0, 0}), glm::vec2(540, 960));
}

}  // namespace
