/*
 * Checks when routines resume, frame by frame. The routines of a small component write
 * "step@frame" into a trace, the fixture moves the runtime on by a number of frames, and comparing
 * the trace shows both the order of the steps and the frame in which each wait ended.
 */
#include "fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::NextFrame;
using eng::Routine;
using eng::WaitSeconds;
using eng::WaitUntil;

// Records at which frame each step of its routines ran.
struct Stepper : eng::Component {
    // Has to be set before a routine runs, since mark writes through it unchecked.
    std::vector<std::string>* trace = nullptr;

    uint64_t frame() const { return runtime().clock().frameCount; }
    void mark(const std::string& what) { trace->push_back(what + "@" + std::to_string(frame())); }

    Routine waitsSeconds(double s) {
        mark("begin");
        co_await WaitSeconds{s};
        mark("end");
    }
    Routine waitsFrames() {
        mark("a");
        co_await NextFrame{};
        mark("b");
        co_await NextFrame{};
        mark("c");
    }
    Routine child() {
        co_await WaitSeconds{0.05};
        mark("child");
    }
    Routine parent() {
        // Starting the child runs it up to its own wait, so it is already parked when "launched"
        // is marked. Its 0.05 s are 3 frames at 60 a second.
        auto c = StartCoroutine(child());
        mark("launched");
        co_await c;
        mark("joined");
    }
    Routine forever() {
        for (;;) {
            mark("tick");
            co_await NextFrame{};
        }
    }
};

struct RoutineTest : ::testing::Test {
    // Declared before the fixture and so destroyed after it: the scene never outlives the trace
    // its components point to.
    std::vector<std::string> trace;
    SceneFixture f;
    // Makes a new object on each call, so a test that needs the same component twice keeps the
    // reference.
    Stepper& stepper() {
        auto& o = f.scene().CreateObject("stepper");
        auto& s = o.AddComponent<Stepper>();
        s.trace = &trace;
        return s;
    }
};

TEST_F(RoutineTest, StartingRunsAtOnceUpToTheFirstWait) {
    // Two calls make two objects: one owns the routine and the other marks its steps, both into
    // the same trace.
    stepper().StartCoroutine(stepper().waitsFrames());
    EXPECT_EQ(trace, (std::vector<std::string>{"a@0"}));
    f.frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"a@0", "b@1", "c@2"}));
}

// At 60 frames a second, 0.1 s after frame 0 is frame 6 (6/60 = 0.1: equal counts as due).
// 0.11 s after frame 3 (t=0.05) is t=0.16, first reached at frame 10.
TEST_F(RoutineTest, SecondsWaitResumesOnTheFirstFrameAtOrAfterTheDelay) {
    struct Case {
        int startFrame;
        double seconds;
        std::string expectedEnd;
    };
    // A wait of zero seconds still gives up the current frame and ends in the next.
    for (const Case& c : {Case{0, 0.1, "end@6"}, Case{3, 0.11, "end@10"}, Case{0, 0.0, "end@1"}}) {
        // A fresh runtime for each case, so its frames count from 0.
        SceneFixture local;
        std::vector<std::string> t;
        auto& s = local.scene().CreateObject("s").AddComponent<Stepper>();
        s.trace = &t;
        local.frames(c.startFrame);
        s.StartCoroutine(s.waitsSeconds(c.seconds));
        local.frames(20);
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[1], c.expectedEnd) << "wait of " << c.seconds << " s from frame " << c.startFrame;
    }
}

// The child parks before its parent, so when it ends the parent sees that in the same pass.
TEST_F(RoutineTest, AwaitingAnotherRoutineResumesAsSoonAsItEnds) {
    auto& s = stepper();
    s.StartCoroutine(s.parent());
    f.frames(10);
    EXPECT_EQ(trace, (std::vector<std::string>{"launched@0", "child@3", "joined@3"}));
}

TEST_F(RoutineTest, WaitUntilResumesInTheFirstFrameAfterTheCondition) {
    auto& s = stepper();
    bool done = false;
    // The captures live in the lambda object and not in the routine's frame, so the lambda needs a
    // name that lasts until the routine has ended.
    auto routine = [&]() -> Routine {
        co_await WaitUntil{[&] { return done; }};
        s.mark("ready");
    };
    s.StartCoroutine(routine());
    f.frames(3);
    EXPECT_TRUE(trace.empty());
    // Three frames have passed, so the next one, frame 4, is the first to see the condition met.
    done = true;
    f.frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"ready@4"}));
}

TEST_F(RoutineTest, RoutineEndsWithItsOwnerAndWithItsScene) {
    auto& s = stepper();
    s.StartCoroutine(s.forever());
    f.frames(2);
    f.scene().Destroy(s.gameObject());
    f.frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"tick@0", "tick@1", "tick@2"}));
    // The ended routine must be dropped from the scheduler, not merely left unresumed.
    EXPECT_EQ(f.scene().scheduler().suspendedCount(), 0u);

    // Unloading the scene frees the frames of routines still waiting (AddressSanitizer checks the leak).
    auto& again = stepper();
    again.StartCoroutine(again.waitsSeconds(100));
    // With a scene already active the load happens at the end of the next frame, while the routine
    // still has nearly all of its 100 s to wait.
    f.runtime.loadScene(0);
    f.frames(1);
    EXPECT_EQ(trace.back(), "begin@5");
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnObjectIsSafe) {
    auto& s = stepper();
    auto routine = [](Stepper& self) -> Routine {
        co_await NextFrame{};
        self.scene().Destroy(self.gameObject());
        self.mark("after destroy");  // memory stays until the end of the frame
        // The owner is gone by the next frame, so this wait never returns.
        co_await NextFrame{};
        self.mark("never");
    };
    s.StartCoroutine(routine(s));
    f.frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"after destroy@1"}));
}

}  // namespace
