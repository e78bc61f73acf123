/*
 * Sends each log line to stderr, to an in-memory capture and, once openFile() has succeeded, to a
 * size-limited file. One State, built on first use, owns the spdlog logger and its sinks, and the
 * free functions all work through it. The file sink counts the bytes it has written to decide when
 * to rotate, and goes quiet when it has no descriptor. spdlog's base_sink calls sink_it_ with the
 * sink's mutex held, so the sinks take no lock of their own there.
 */
#include "engine/core/log.h"

#include "engine/core/plain_file.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <cerrno>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace eng::log {

namespace {

Level fromSpd(spdlog::level::level_enum l) {
    // Relies on spdlog's levels rising in severity: critical also becomes Error, while debug and
    // trace fall through to Info.
    if (l >= spdlog::level::err) return Level::Error;
    if (l == spdlog::level::warn) return Level::Warning;
    return Level::Info;
}

spdlog::level::level_enum toSpd(Level l) {
    switch (l) {
        case Level::Info: return spdlog::level::info;
        case Level::Warning: return spdlog::level::warn;
        case Level::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

// Keeps the plain message text, without time stamps, so tests compare the exact lines.
class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<Line> lines;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // Dropping the older half at once, 10000 of 20000 lines, keeps the costly shift of the
        // vector rare.
        if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
        lines.push_back(Line{fromSpd(msg.level), std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}

private:
    static constexpr size_t kMaxLines = 20000;
};

// The data folder's log: appended through eng::files (never a FIFO, never through a symlink) and rotated
// at kMaxLogBytes into "<file>.1" and "<file>.2", so it never takes more than kLogFiles of them. A line that
// cannot be written (a full disk) is dropped: the log gives way to progress.
class PlainFileSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit PlainFileSink(std::filesystem::path file) : file_(std::move(file)) { reopen(); }
    ~PlainFileSink() override {
        if (fd_ >= 0) ::close(fd_);
    }
    bool isOpen() const { return fd_ >= 0; }
    const std::string& problem() const { return problem_; }
    const std::optional<std::filesystem::path>& setAsideAs() const { return setAsideAs_; }
    const std::string& setAsideWhat() const { return setAsideWhat_; }

    // Frees the disk for progress: the rotated files go and the current one is emptied.
    bool makeRoom() {
        // This is called directly, not through the logger, so it has to take the sink's mutex
        // itself.
        std::lock_guard<std::mutex> lock(mutex_);
        bool freed = false;
        for (int i = 1; i < kLogFiles; ++i) freed |= ::unlink(rotated(i).c_str()) == 0;
        // The descriptor stays open: it was opened with O_APPEND, so the next write lands at the
        // new end, offset 0.
        if (fd_ >= 0 && size_ > 0) freed |= ::ftruncate(fd_, 0) == 0;
        size_ = 0;
        return freed;
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        // Rotates before the write that would pass the limit: at 1048500 bytes a 100-byte line
        // would make 1048600, above 1048576. An empty file is never rotated, so a single line
        // longer than the limit is still written.
        if (fd_ >= 0 && size_ > 0 && size_ + line.size() > kMaxLogBytes) rotate();
        // Tested after rotate(), because its reopen() may have left no descriptor.
        if (fd_ < 0) return;
        ssize_t n = ::write(fd_, line.data(), line.size());
        if (n > 0) size_ += uintmax_t(n);
    }
    void flush_() override {}

private:
    std::filesystem::path rotated(int i) const { return file_.string() + "." + std::to_string(i); }
    void reopen() {
        if (fd_ >= 0) ::close(fd_);
        files::AppendFile opened = files::openForAppend(file_);
        fd_ = opened.fd;
        problem_ = opened.problem;
        setAsideAs_ = opened.setAsideAs;
        setAsideWhat_ = opened.setAsideWhat;
        struct stat st {};
        // Counting starts from what an existing file already holds, so the limit also spans
        // restarts of the game.
        size_ = fd_ >= 0 && ::fstat(fd_, &st) == 0 ? uintmax_t(st.st_size) : 0;
    }
    void rotate() {
        // Goes from the oldest down so that no file is overwritten before it has moved: ".1"
        // replaces ".2", then the current file becomes ".1". The open descriptor follows the
        // renamed file until reopen() closes it.
        for (int i = kLogFiles - 1; i > 0; --i)
            ::rename((i == 1 ? file_ : rotated(i - 1)).c_str(), rotated(i).c_str());
        reopen();
    }
    std::filesystem::path file_;
    int fd_ = -1;
    uintmax_t size_ = 0;
    std::string problem_;
    std::optional<std::filesystem::path> setAsideAs_;
    std::string setAsideWhat_;
};

struct State {
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::shared_ptr<PlainFileSink> file;
    std::shared_ptr<spdlog::logger> logger;

    State() {
        logger = std::make_shared<spdlog::logger>("game", spdlog::sinks_init_list{console, capture});
        logger->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::warn);
    }
};

State& state() {
    static State s;
    return s;
}

}  // namespace

spdlog::logger& logger() { return *state().logger; }

void openFile(const std::filesystem::path& file) {
    auto& s = state();
    auto& sinks = s.logger->sinks();
    // The previous file's sink leaves the logger first, so lines never go to two files.
    if (s.file) std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(s.file));
    auto sink = std::make_shared<PlainFileSink>(file);
    if (sink->isOpen()) {
        s.file = sink;
        sinks.push_back(s.file);
    } else {
        s.file.reset();
        s.logger->warn("The log file {} could not be opened ({}); logging to the console only", file.string(),
                       sink->problem());
    }
    // Logged after the new sink has joined the logger, so the notice also lands in the new file.
    if (sink->setAsideAs())
        s.logger->warn("The log file {} was {}, not a file; it was moved to {} and a new log begun", file.string(),
                       sink->setAsideWhat(), sink->setAsideAs()->string());
}

bool makeRoom() {
    auto& s = state();
    return s.file && s.file->makeRoom();
}

// Only the console sink is filtered; the capture and the file still get every line the logger
// passes.
void setStderrLevel(Level level) { state().console->set_level(toSpd(level)); }

std::vector<Line> captured() {
    auto& s = state();
    return s.capture->lines;
}

void clearCapture() { state().capture->lines.clear(); }

bool wasLogged(Level level, const std::string& text) {
    for (const auto& l : state().capture->lines)
        if (l.level == level && l.text == text) return true;
    return false;
}

}  // namespace eng::log
