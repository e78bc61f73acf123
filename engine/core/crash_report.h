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
// The scene the game is in, for the report (the runtime calls it on every scene switch).
void setScene(int buildIndex);

struct Previous {
    std::string text;              // the report as written
    std::filesystem::path keptAs;  // where it was moved ("<file>.<time>")
};
// The report an earlier run left at `file`, moved aside so that it is reported once; none if there is none.
std::optional<Previous> takePrevious(const std::filesystem::path& file);

}  // namespace eng::crash
