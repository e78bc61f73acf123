#include "engine/core/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>

namespace eng::log {

namespace {

Level fromSpd(spdlog::level::level_enum l) {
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
        if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
        lines.push_back(Line{fromSpd(msg.level), std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}

private:
    static constexpr size_t kMaxLines = 20000;
};

struct State {
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file;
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
    if (s.file) std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(s.file));
    try {
        s.file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), false);
        sinks.push_back(s.file);
    } catch (const spdlog::spdlog_ex& e) {
        s.file.reset();
        s.logger->warn("The log file {} could not be opened ({}); logging to the console only", file.string(), e.what());
    }
}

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
