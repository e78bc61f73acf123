#include "engine/services/analytics.h"

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <system_error>

namespace eng {

FileAnalytics::FileAnalytics(std::filesystem::path file, uintmax_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {}

void FileAnalytics::report(const std::string& eventName, const std::string& json) {
    log::info("Analytics event \"{}\": {}", eventName, json);
    nlohmann::json data = nlohmann::json::parse(json, nullptr, false);
    if (data.is_discarded()) data = json;  // kept as text so the line stays valid JSON
    auto seconds = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string line = nlohmann::json{{"event", eventName}, {"data", data}, {"text", json}, {"time", seconds}}.dump(
                           -1, ' ', false, nlohmann::json::error_handler_t::replace) +
                       "\n";

    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    auto size = std::filesystem::file_size(file_, ec);
    if (!ec && size > 0 && size + line.size() > maxBytes_) {
        auto old = file_;
        old += ".1";
        std::filesystem::rename(file_, old, ec);
        if (ec)
            log::warning("Could not rotate the analytics file {}: {}; appending to it", file_.string(), ec.message());
        else
            log::info("Analytics file rotated to {}", old.string());
    }
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << line;
    out.flush();
    if (!out) log::warning("Could not write the analytics event \"{}\" to {}", eventName, file_.string());
}

}  // namespace eng
