#include "fixture.h"

#include "engine/core/pause_while_shown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

using eng::NextFrame;
using eng::Routine;
using eng::WaitSeconds;

// Counts its Updates, adds up the time it is given and notes each step of its routines.
struct Ticker : eng::Component {
    int updates = 0;
    double moved = 0;  // what a movement would have covered at one unit per second
    std::vector<std::string> steps;
    void Update() override {
        ++updates;
        moved += clock().deltaTime;
    }
    Routine waits(double seconds) {
        co_await WaitSeconds{seconds};
        steps.push_back("waited");
    }
    Routine everyFrame() {
        for (;;) {
            co_await NextFrame{};
            steps.push_back("frame");
        }
    }
};

struct SceneClockTest : ::testing::Test {
    SceneFixture f;
    Ticker& ticker(const std::string& name, eng::GameObject* parent = nullptr) {
        auto& o = f.scene().CreateObject(name, eng::Ref<eng::GameObject>(parent));
        return o.AddComponent<Ticker>();
    }
    eng::SceneClock& clock() { return f.scene().clock(); }
};

TEST_F(SceneClockTest, FollowsTheGameClockBitForBitUntilHeld) {
    f.frames(37, 1.0f / 60.0f);
    f.frames(5, 0.05f);
    EXPECT_EQ(clock().time(), f.runtime.clock().time);
    EXPECT_EQ(clock().deltaTime(), f.runtime.clock().deltaTime);
    EXPECT_EQ(clock().now().frameCount, f.runtime.clock().frameCount);
}

// What lives by the held clock stands exactly where it was: no Update, no routine step, no time; a
// component kept on the game clock goes on. Letting go continues from the same place.
TEST_F(SceneClockTest, AHoldStopsUpdatesRoutinesAndTimeOfTheSceneButNotOfWhatIsKeptOnTheGameClock) {
    Ticker& match = ticker("match");
    auto& panel = f.scene().CreateObject("panel");
    panel.keepOnGameClock(true);
    Ticker& control = ticker("control", &panel);
    f.frames(1);
    match.StartCoroutine(match.waits(0.5));
    match.StartCoroutine(match.everyFrame());
    control.StartCoroutine(control.waits(0.5));
    f.frames(10);
    const int updates = match.updates;
    const double moved = match.moved;
    const auto steps = match.steps;
    const double sceneTime = clock().time();

    clock().hold("panel");
    EXPECT_FALSE(clock().paused()) << "the frame already begun is not cut in two";
    f.frames(120);
    EXPECT_TRUE(clock().paused());
    EXPECT_EQ(match.updates, updates);
    EXPECT_EQ(match.moved, moved);
    EXPECT_EQ(match.steps, steps);
    EXPECT_EQ(clock().time(), sceneTime);
    EXPECT_EQ(control.updates, 131);
    EXPECT_EQ(control.steps, std::vector<std::string>{"waited"});  // its half second passed meanwhile

    clock().release("panel");
    f.frames(1);
    EXPECT_FALSE(clock().paused());
    EXPECT_EQ(match.updates, updates + 1);
    EXPECT_NEAR(match.moved, moved + 1.0 / 60.0, 1e-6);
    f.frames(20);
    EXPECT_EQ(std::count(match.steps.begin(), match.steps.end(), "waited"), 1);
    EXPECT_NEAR(clock().time(), sceneTime + 21.0 / 60.0, 1e-6);
}

TEST_F(SceneClockTest, HoldsAreNamedSoEachReasonLetsGoOnItsOwn) {
    clock().hold("help");
    clock().hold("help");
    clock().hold("settings");
    clock().release("help");
    f.frames(1);
    EXPECT_TRUE(clock().paused());
    clock().release("nobody");
    EXPECT_EQ(clock().holds(), std::vector<std::string>{"settings"});
    clock().release("settings");
    f.frames(1);
    EXPECT_FALSE(clock().paused());
}

TEST_F(SceneClockTest, SpeedScalesTheSceneTimeAndRefusesNonsense) {
    Ticker& match = ticker("match");
    f.frames(1);
    match.StartCoroutine(match.waits(1.0));
    clock().setSpeed(2.0f);
    f.frames(31);  // 31 frames of 1/60 s are a little over one scene second at twice the speed
    EXPECT_EQ(match.steps, std::vector<std::string>{"waited"});
    EXPECT_NEAR(match.moved, (1 + 2.0 * 31) / 60.0, 1e-5);  // its first frame ran at speed 1
    for (float bad : {0.0f, -1.0f, 100.0f, std::numeric_limits<float>::quiet_NaN()}) {
        clock().setSpeed(bad);
        EXPECT_EQ(clock().speed(), 2.0f) << bad;
    }
}

TEST_F(SceneClockTest, APauseWhileShownPanelHoldsTheClockWhileItIsShown) {
    Ticker& match = ticker("match");
    auto& panel = f.scene().CreateObject("panelHelp");
    panel.SetActive(false);
    panel.AddComponent<eng::PauseWhileShown>();
    Ticker& control = ticker("close", &panel);
    f.frames(2);
    EXPECT_FALSE(clock().paused());
    panel.SetActive(true);
    f.frames(1);
    EXPECT_TRUE(clock().paused());
    const int before = match.updates;
    f.frames(5);
    EXPECT_EQ(match.updates, before);
    EXPECT_EQ(control.updates, 6);
    panel.SetActive(false);
    f.frames(1);
    EXPECT_FALSE(clock().paused());
    panel.SetActive(true);
    f.scene().Destroy(panel);  // a destroyed panel never leaves the clock held
    f.frames(1);
    EXPECT_FALSE(clock().paused());
}

}  // namespace
