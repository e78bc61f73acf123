#pragma once
#include <filesystem>
#include <optional>
#include <string>

// A crash leaves a short report in the data folder: the signal, a backtrace, the game's version and the
// scene it was in. The next launch logs it and keeps it beside the settings; nothing leaves the device.
namespace eng::crash {

// Catches SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL (on a stack of its own, so a stack overflow is caught
// too), writes the report to `file`, and lets the signal end the process as it would have.
// In a sanitizer build the sanitizer's own handlers stay and nothing is installed.
void install(const std::filesystem::path& file, const std::string& version);
// Writes a stall report to `file` (the stall's length in seconds, the build stamp given to install(), the
// scene, and the backtrace of `thread`, a pthread_t, taken by that thread itself through SIGUSR2). Waits at
// most a second for the stalled thread; a thread that does not answer gets a report without its backtrace.
// True when the report was written.
bool writeStallReport(const std::filesystem::path& file, unsigned long thread, long seconds);
// The scene the game is in, for the report (the runtime calls it on every scene switch).
void setScene(int buildIndex);

struct Previous {
    std::string text;              // the report as written
    std::filesystem::path keptAs;  // where it was moved ("<file>.<time>")
};
// The last report an earlier run left (a crash's or a stall's), given to the runtime as a service so that
// the game can offer it to the player, who alone decides to send it.
struct LastReport {
    std::string text;
    std::filesystem::path keptAs;
};

// The report an earlier run left at `file`, moved aside so that it is reported once; none if there is none.
std::optional<Previous> takePrevious(const std::filesystem::path& file);

}  // namespace eng::crash
