#pragma once
#include "engine/core/plain_file.h"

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
// exactly as reported, "time": …, "format": kFormat}) to a file in the data folder, kept under `maxBytes` by dropping its
// oldest lines, and logs each event. "text" keeps the report byte for byte, spacing included, as the
// receiving side expects it.
class FileAnalytics : public Analytics {
public:
    static constexpr uintmax_t kMaxBytes = 1 << 20;
    static constexpr int kFormat = 1;  // each line's "format"
    explicit FileAnalytics(std::filesystem::path file, uintmax_t maxBytes = kMaxBytes);
    void report(const std::string& eventName, const std::string& json) override;
    // Frees the disk for stored progress: removes the analytics file. True when it removed anything.
    static bool makeRoom(const std::filesystem::path& file);

private:
    files::AppendFile open();
    void dropOldestLines(size_t room);
    std::filesystem::path file_;
    uintmax_t maxBytes_;
};

}  // namespace eng
