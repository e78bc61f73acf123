#include "engine/services/analytics.h"

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include "engine/core/plain_file.h"

#include <chrono>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace eng {

FileAnalytics::FileAnalytics(std::filesystem::path file, uintmax_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {}

void FileAnalytics::report(const std::string& eventName, const std::string& json) {
    log::info("Analytics event \"{}\": {}", eventName, json);
    nlohmann::json data = nlohmann::json::parse(json, nullptr, false);
    if (data.is_discarded()) data = json;  // kept as text so the line stays valid JSON
    auto seconds = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string line = nlohmann::json{{"event", eventName}, {"data", data}, {"text", json}, {"time", seconds},
                                      {"format", kFormat}}.dump(
                           -1, ' ', false, nlohmann::json::error_handler_t::replace) +
                       "\n";

    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    files::AppendFile out = open();
    if (out.fd < 0) return;
    struct stat st {};
    off_t size = ::fstat(out.fd, &st) == 0 ? st.st_size : 0;
    if (size > 0 && uintmax_t(size) + line.size() > maxBytes_) {
        ::close(out.fd);
        dropOldestLines(line.size());
        out = open();
        if (out.fd < 0) return;
        size = ::fstat(out.fd, &st) == 0 ? st.st_size : 0;
    }
    // One write of the whole line; a short one (a full disk) is cut back so no torn line stays.
    const ssize_t n = ::write(out.fd, line.data(), line.size());
    if (n != ssize_t(line.size())) {
        const bool cut = n <= 0 || ::ftruncate(out.fd, size) == 0;
        log::warning("Could not write the analytics event \"{}\" to {}{}", eventName, file_.string(),
                     cut ? "" : "; its start is left at the file's end");
    }
    ::close(out.fd);
}

files::AppendFile FileAnalytics::open() {
    files::AppendFile out = files::openForAppend(file_);
    if (out.setAsideAs)
        log::warning("The analytics file {} was {}, not a file; it was moved to {}", file_.string(), out.setAsideWhat,
                     out.setAsideAs->string());
    if (out.fd < 0) log::warning("The analytics file {} cannot be opened ({})", file_.string(), out.problem);
    return out;
}

void FileAnalytics::dropOldestLines(size_t room) {
    // Keeps the newest lines that fill three quarters of the limit, less the room the next line needs, so
    // the file is rewritten only once in a while.
    const uintmax_t keep = maxBytes_ * 3 / 4 > room ? maxBytes_ * 3 / 4 - room : 0;
    files::ReadResult read = files::readRegular(file_, maxBytes_ * 4);
    std::string kept;
    if (read.ok()) {
        size_t from = read.text.size() > keep ? read.text.size() - keep : 0;
        if (from > 0) {
            from = read.text.find('\n', from - 1);
            from = from == std::string::npos ? read.text.size() : from + 1;
        }
        kept = read.text.substr(from);
    }
    std::string why = files::replaceWith(file_, kept);
    if (!why.empty()) {
        log::warning("Could not drop the oldest analytics events from {} ({}); it is emptied instead", file_.string(), why);
        if (::truncate(file_.c_str(), 0) != 0) log::warning("The analytics file {} could not be emptied either", file_.string());
    }
}

bool FileAnalytics::makeRoom(const std::filesystem::path& file) {
    bool freed = ::unlink(file.c_str()) == 0;
    freed |= ::unlink((file.string() + ".1").c_str()) == 0;  // from before the file was kept under its limit
    return freed;
}

}  // namespace eng
