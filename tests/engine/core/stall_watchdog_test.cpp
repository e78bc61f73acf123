// A main thread that stops ending frames leaves one stall report with its own backtrace; frames that go
// on, an app in the background and a system dialog waiting for the player leave none.
#include "engine/core/crash_report.h"
#include "engine/core/stall_watchdog.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

using namespace std::chrono_literals;
// Long against the 5 ms between test frames, short enough that a case takes about a second at
// most.
constexpr std::chrono::milliseconds kLimit{300};

TEST(StallWatchdog, OnlyAFrameThatDoesNotEndInTheForegroundIsReportedOncePerStall) {
    struct Case {
        const char* name;
        std::function<void(eng::stall::Watchdog&)> run;  // on the watched thread, about three limits of it
        int reports;
    };
    const auto framesFor = [](eng::stall::Watchdog& w, std::chrono::milliseconds length, bool asleep) {
        for (auto end = std::chrono::steady_clock::now() + length; std::chrono::steady_clock::now() < end;) {
            w.frameEnded(asleep);
            std::this_thread::sleep_for(5ms);
        }
    };
    const Case cases[] = {
        {"frames keep ending", [&](auto& w) { framesFor(w, 3 * kLimit, false); }, 0},
        {"one frame held three times the limit", [](auto&) { std::this_thread::sleep_for(3 * kLimit); }, 1},
        {"two stalls with frames between",
         [&](auto& w) {
             // 420 ms passes the 300 ms limit once. The 60 ms of frames that follow end the first
             // stall, so the second sleep is a new one and the count is 2.
             std::this_thread::sleep_for(kLimit * 7 / 5);
             framesFor(w, kLimit / 5, false);
             std::this_thread::sleep_for(kLimit * 7 / 5);
         },
         2},
        {"in the background",
         [](auto& w) {
             // The last frame before the silence says the app is asleep, so 900 ms without another
             // is no stall.
             w.frameEnded(true);
             std::this_thread::sleep_for(3 * kLimit);
         },
         0},
        {"back from the background",
         [&](auto& w) {
             // The 600 ms asleep must not be charged to the first frame after waking; the 180 ms
             // of frames that follow would reveal a late report.
             w.frameEnded(true);
             std::this_thread::sleep_for(2 * kLimit);
             framesFor(w, kLimit * 3 / 5, false);
         },
         0},
        {"a dialog waits for the player",
         [](auto&) {
             // Works by scope: the wait lasts as long as this object lives, so it has to be
             // declared before the sleep.
             eng::stall::WaitingForPlayer waiting;
             std::this_thread::sleep_for(3 * kLimit);
         },
         0},
    };
    // Done once ahead of all cases; the version given here is looked for in each report below.
    eng::crash::install("", "9.9.9+test");
    for (const Case& c : cases) {
        testing_support::ScratchFolder folder;
        const auto file = folder.path / "stall-report.txt";
        int reports = 0;
        {
            // The count is read while the watchdog lives, and the block destroys it before the
            // report file is taken.
            eng::stall::Watchdog watchdog(file, kLimit);
            c.run(watchdog);
            reports = watchdog.reports();
        }
        EXPECT_EQ(reports, c.reports) << c.name;
        auto report = eng::crash::takePrevious(file);
        // Two stalls still mean one file to take, so only its presence is compared here; the
        // number is checked through `reports`.
        ASSERT_EQ(report.has_value(), c.reports > 0) << c.name;
        if (!report) continue;
        EXPECT_NE(report->text.find("stall: the main thread has not ended a frame for"), std::string::npos) << report->text;
        EXPECT_NE(report->text.find("version: 9.9.9+test"), std::string::npos) << report->text;
        // The heading is 11 characters long, so a size beyond its position plus 20 means at least
        // ten more characters follow it.
        EXPECT_GT(report->text.size(), report->text.find("backtrace:\n") + 20) << c.name << ": the stalled thread's frames";
    }
}

}  // namespace
