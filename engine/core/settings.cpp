#include "engine/core/settings.h"

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <sstream>
#include <unistd.h>

namespace eng {

namespace {
constexpr std::uintmax_t kMaxFileSize = 1 << 20;

}  // namespace

std::string FileWriter::writeDurably(const std::filesystem::path& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string why = std::strerror(errno);
            ::close(fd);
            return why;
        }
        p += n;
        left -= size_t(n);
    }
    if (::fsync(fd) != 0) {
        std::string why = std::strerror(errno);
        ::close(fd);
        return why;
    }
    if (::close(fd) != 0) return std::strerror(errno);
    return {};
}

std::string FileWriter::replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return ec ? ec.message() : std::string();
}

namespace {

void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

int Settings::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Settings::SetInt(const std::string& key, int value) {
    values_[key] = value;
    persist();
}

void Settings::DeleteKey(const std::string& key) {
    if (values_.erase(key)) persist();
}

ParsedSettings parseSettingsText(const std::string& text) {
    ParsedSettings out;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        out.error = "it is not valid JSON";
        return out;
    }
    if (!j.is_object()) {
        out.error = "it is not a JSON object";
        return out;
    }
    std::map<std::string, int> values;
    for (auto& [key, v] : j.items()) {
        if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int>::min() ||
            v.get<int64_t>() > std::numeric_limits<int>::max()) {
            out.error = "the value of \"" + key + "\" is not a whole number";
            return out;
        }
        values[key] = int(v.get<int64_t>());
    }
    out.values = std::move(values);
    return out;
}

FileSettings::FileSettings(std::filesystem::path file, std::shared_ptr<FileWriter> writer)
    : file_(std::move(file)), writer_(writer ? std::move(writer) : std::make_shared<FileWriter>()) {
    load();
}

void FileSettings::load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;  // first launch: defaults
    std::string problem;
    std::string text;
    auto size = std::filesystem::file_size(file_, ec);
    if (ec) {
        problem = "its size cannot be read (" + ec.message() + ")";
    } else if (size > kMaxFileSize) {
        problem = "it is larger than 1 MiB";
    } else {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream buf;
        buf << in.rdbuf();
        if (!in && !in.eof()) problem = "it cannot be read";
        text = buf.str();
    }
    if (problem.empty()) {
        ParsedSettings parsed = parseSettingsText(text);
        if (parsed.values) {
            values_ = std::move(*parsed.values);
            return;
        }
        problem = parsed.error;
    }
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::filesystem::path aside = file_;
    aside += ".broken-" + std::to_string(stamp);
    std::filesystem::rename(file_, aside, ec);
    if (!ec) setAside_ = aside;
    log::error("The saved progress in {} could not be loaded because {}; it was kept as {} and the game "
               "starts from default settings",
               file_.string(), problem, ec ? std::string("(could not be moved)") : aside.string());
}

bool FileSettings::persist() {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values_) j[k] = v;
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::filesystem::path tmp = file_;
    tmp += ".new";
    std::string why = writer_->writeDurably(tmp, j.dump(2) + "\n");
    if (why.empty()) why = writer_->replace(tmp, file_);
    if (!why.empty()) {
        std::filesystem::remove(tmp, ec);
        // One error per run of failures: the values stay in memory and the next write tries again.
        if (!lastWriteFailed_)
            log::error("Progress could not be saved to {} ({}); it is kept in memory and saving will be retried",
                       file_.string(), why);
        lastWriteFailed_ = true;
        return false;
    }
    syncFolder(file_.parent_path());
    if (lastWriteFailed_) log::info("Progress is being saved to {} again", file_.string());
    lastWriteFailed_ = false;
    return true;
}

}  // namespace eng
