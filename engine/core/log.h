#pragma once
#include <spdlog/spdlog.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The game's log: information, warning and error, to stderr, to a file in the data folder, and to an
// in-memory capture that tests read.
namespace eng::log {

enum class Level { Info, Warning, Error };

struct Line {
    Level level;
    std::string text;
};

spdlog::logger& logger();

// Adds a log file (the data folder's log), rotated at kMaxLogBytes into at most kLogFiles files. A FIFO,
// folder or symlink in its place is moved aside (and logged). Safe to call again with another folder.
inline constexpr std::uintmax_t kMaxLogBytes = 1 << 20;
inline constexpr int kLogFiles = 3;
void openFile(const std::filesystem::path& file);
// Frees the disk for stored progress: drops the rotated log files and empties the current one. True when
// it freed anything.
bool makeRoom();
// Quiets stderr (tests and automation keep it for errors only).
void setStderrLevel(Level level);

// Lines logged since the last clearCapture().
std::vector<Line> captured();
void clearCapture();
// True when a captured line of that level has exactly this text.
bool wasLogged(Level level, const std::string& text);

template <class... A>
void info(spdlog::format_string_t<A...> fmt, A&&... args) {
    logger().info(fmt, std::forward<A>(args)...);
}
template <class... A>
void warning(spdlog::format_string_t<A...> fmt, A&&... args) {
    logger().warn(fmt, std::forward<A>(args)...);
}
template <class... A>
void error(spdlog::format_string_t<A...> fmt, A&&... args) {
    logger().error(fmt, std::forward<A>(args)...);
}

}  // namespace eng::log
