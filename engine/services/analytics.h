#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// Reports a named event with a JSON text.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void report(const std::string& eventName, const std::string& json) = 0;
};

// Keeps the events in memory (tests).
class RecordingAnalytics : public Analytics {
public:
    struct Entry {
        std::string name, json;
    };
    std::vector<Entry> events;
    void report(const std::string& eventName, const std::string& json) override { events.push_back({eventName, json}); }
};

// Appends one JSON line per event ({"event": name, "data": <json or the text as a string>, "text": the text
// exactly as reported, "time": …}) to a file in the data folder, rotating it to "<file>.1" beyond
// `maxBytes`, and logs each event. "text" keeps the report byte for byte, spacing included, as the
// receiving side expects it.
class FileAnalytics : public Analytics {
public:
    explicit FileAnalytics(std::filesystem::path file, uintmax_t maxBytes = 1 << 20);
    void report(const std::string& eventName, const std::string& json) override;

private:
    std::filesystem::path file_;
    uintmax_t maxBytes_;
};

}  // namespace eng
