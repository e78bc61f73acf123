/*
 * Opens an automation script and hands it out line by line from a buffer over a raw descriptor.
 * open() checks the kind of file before opening it and once more on the open descriptor, then
 * builds a ScriptSource that closes only a descriptor opened here. next() serves lines from
 * buffer_, where start_ marks the first byte not yet handed out, and reads more only when no
 * complete line is left.
 */
#include "app/script_source.h"

#include "engine/core/content_limits.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

namespace {

// Why a file of this kind cannot be a script, or "" when it can.
std::string refusal(const struct stat& st) {
    if (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    return "it is a device or socket, neither a file nor a pipe";
}

}  // namespace

std::optional<ScriptSource> ScriptSource::open(const std::string& path, std::string& error) {
    const bool standardInput = path.empty() || path == "-";
    const std::string name = standardInput ? "standard input" : path;
    struct stat st {};
    if (standardInput ? ::fstat(0, &st) != 0 : ::stat(path.c_str(), &st) != 0) {
        error = "the script " + name + " cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    std::string why = refusal(st);
    // A terminal is a character device, which refusal() turns away. Only standard input gets this
    // exception; a terminal named by its path stays refused.
    if (!why.empty() && standardInput && ::isatty(0)) why.clear();  // typed by hand
    if (!why.empty()) {
        error = "the script " + name + " cannot be read: " + why;
        return std::nullopt;
    }
    if (standardInput) return ScriptSource(0, false, name);
    // A FIFO is opened waiting for its writer, as a pipe should be.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "the script " + name + " cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    if (::fstat(fd, &st) != 0 || !(why = refusal(st)).empty()) {  // changed since it was looked at
        ::close(fd);
        error = "the script " + name + " cannot be read: " + why;
        return std::nullopt;
    }
    return ScriptSource(fd, true, name);
}

// The source of the move gives up ownership. Otherwise both destructors would close the same
// number, and the second close could hit another file that had been given it since.
ScriptSource::ScriptSource(ScriptSource&& other) noexcept
    : fd_(other.fd_), owned_(other.owned_), name_(std::move(other.name_)), buffer_(std::move(other.buffer_)),
      start_(other.start_), ended_(other.ended_) {
    other.owned_ = false;
}

ScriptSource::~ScriptSource() {
    if (owned_) ::close(fd_);
}

ScriptSource::Next ScriptSource::next(std::string& line, std::string& error) {
    constexpr size_t kLimit = eng::limits::kScriptLineBytes;
    for (;;) {
        const size_t end = buffer_.find('\n', start_);
        // Once the input has ended, leftover bytes without a newline are the last line: "a\nb"
        // gives "a", then "b", then End.
        if (end != std::string::npos || (ended_ && start_ < buffer_.size())) {
            const size_t stop = end == std::string::npos ? buffer_.size() : end;
            // The newline is not counted, so a line of exactly kLimit bytes passes. Leaving the
            // loop here does not move start_, so a further call reports the same error.
            if (stop - start_ > kLimit) break;
            line.assign(buffer_, start_, stop - start_);
            start_ = end == std::string::npos ? buffer_.size() : end + 1;
            return Next::Line;
        }
        if (ended_) return Next::End;
        // Keeps input without newlines from filling memory: the unfinished line never grows past
        // the limit by more than one chunk.
        if (buffer_.size() - start_ > kLimit) break;
        // Drops the lines already handed out, so that only the unfinished one is carried over to
        // the next read.
        buffer_.erase(0, start_);
        start_ = 0;
        char chunk[16384];
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "the script " + name_ + " could not be read to its end (" + std::strerror(errno) + ")";
            return Next::Error;
        }
        // The append then adds nothing, and the next turn of the loop hands out what is left or
        // returns End.
        if (n == 0) ended_ = true;
        buffer_.append(chunk, size_t(n));
    }
    error = "a line of the script " + name_ + " is longer than " + std::to_string(kLimit) + " bytes";
    return Next::Error;
}

}  // namespace app
