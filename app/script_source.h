#pragma once
#include <optional>
#include <string>

namespace app {

// Where an automation script is read from: a regular file, a pipe (a FIFO or standard input fed by
// another program) or a terminal. Anything else — a folder, /dev/zero — is refused when it is opened, a
// line longer than the limit is an error, and so is a read error: none is taken for the script's end.
class ScriptSource {
public:
    // "" or "-": standard input.
    static std::optional<ScriptSource> open(const std::string& path, std::string& error);
    ScriptSource(ScriptSource&& other) noexcept;
    ScriptSource& operator=(ScriptSource&&) = delete;
    ~ScriptSource();

    enum class Next { Line, End, Error };
    // The next line without its newline; on Error, `error` says why.
    Next next(std::string& line, std::string& error);

private:
    ScriptSource(int fd, bool owned, std::string name) : fd_(fd), owned_(owned), name_(std::move(name)) {}
    int fd_;
    bool owned_;
    std::string name_;
    std::string buffer_;
    size_t start_ = 0;
    bool ended_ = false;
};

}  // namespace app
