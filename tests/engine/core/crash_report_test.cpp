// A crash leaves a report (signal, version, scene, backtrace) in the data folder, which the next launch
// takes once.
#include "engine/core/crash_report.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>

namespace {

// Overflows the stack on purpose: the child process this runs in is meant to crash.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
[[gnu::noinline]] int recurse(int depth) {
    // Volatile, so the array is really kept and each call uses up at least 512 bytes of stack.
    volatile char pad[512];
    pad[0] = char(depth);
    // The addition after the call keeps this from being a tail call, which could reuse one frame
    // and loop forever without overflowing.
    return recurse(depth + 1) + pad[0];
}
#pragma GCC diagnostic pop

TEST(CrashReport, ACrashLeavesAReportTheNextLaunchTakesOnce) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under the sanitizers their own report is kept";
#endif
    struct Case {
        const char* name;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing.
        void (*crash)();
        int signal;
        const char* says;
    };
    const Case cases[] = {
        {"abort", [] { std::abort(); }, SIGABRT, "SIGABRT"},
        {"null pointer", [] { *static_cast<volatile int*>(nullptr) = 1; }, SIGSEGV, "SIGSEGV"},
        {"stack overflow", [] { recurse(0); }, SIGSEGV, "SIGSEGV"},
    };
    for (const Case& c : cases) {
        testing_support::ScratchFolder folder;
        const auto file = folder.path / "crash-report.txt";
        // The crash happens in a child process, so the test runner survives it and can look at
        // what was left; the handlers are installed in the child alone.
        pid_t pid = fork();
        if (pid == 0) {
            eng::crash::install(file, "9.9.9+test");
            eng::crash::setScene(2);
            c.crash();
            // Reached only if the crash did not end the child. The normal exit then fails the
            // signal check below, and _exit skips the exit handlers and stream buffers inherited
            // from the parent.
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // Writing the report must not swallow the signal: the process still has to die of it.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.name << ": the signal still ends it";
        auto report = eng::crash::takePrevious(file);
        ASSERT_TRUE(report) << c.name;
        EXPECT_NE(report->text.find(c.says), std::string::npos) << report->text;
        EXPECT_NE(report->text.find("version: 9.9.9+test"), std::string::npos) << report->text;
        EXPECT_NE(report->text.find("scene: 2"), std::string::npos) << report->text;
        EXPECT_NE(report->text.find("backtrace:\n"), std::string::npos) << report->text;
        // The heading is 11 characters long, so this asks for at least 10 more after it.
        EXPECT_GT(report->text.size(), report->text.find("backtrace:\n") + 20) << c.name << ": the backtrace has frames";
        EXPECT_TRUE(std::filesystem::exists(report->keptAs)) << "kept on the device";
        EXPECT_FALSE(eng::crash::takePrevious(file)) << c.name << ": taken once";
    }
}

}  // namespace
