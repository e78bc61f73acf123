#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace eng {

// Stored settings: integers by key, with a default for absent keys. Every write is stored at once,
// because a phone may kill the app without warning.
class Settings {
public:
    virtual ~Settings() = default;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);
    const std::map<std::string, int>& all() const { return values_; }

protected:
    // Writes the values to wherever they live; false when that failed (the values stay in memory).
    virtual bool persist() = 0;
    std::map<std::string, int> values_;
};

// Keeps everything in memory (tests).
class MemorySettings : public Settings {
protected:
    bool persist() override { return true; }
};

// Parses the text of a settings file: a JSON object whose values are 32-bit integers.
// Returns none, with the reason, when the text is not such an object.
struct ParsedSettings {
    std::optional<std::map<std::string, int>> values;
    std::string error;
};
ParsedSettings parseSettingsText(const std::string& text);

// How FileSettings puts bytes on the disk; tests replace it to simulate a read-only folder or a full disk.
class FileWriter {
public:
    virtual ~FileWriter() = default;
    // Writes all of `text` to `path` and flushes it to the disk; "" or the reason it failed.
    virtual std::string writeDurably(const std::filesystem::path& path, const std::string& text);
    // Atomically puts `from` in the place of `to`; "" or the reason it failed.
    virtual std::string replace(const std::filesystem::path& from, const std::filesystem::path& to);
};

// Keeps the values in a JSON file. Each write goes to a new file that is flushed to disk and then
// atomically renamed over the old one, so a crash at any moment leaves either the old or the new file.
// A file that cannot be read is set aside under a new name, logged as an error, and the game goes on
// from defaults.
class FileSettings : public Settings {
public:
    explicit FileSettings(std::filesystem::path file, std::shared_ptr<FileWriter> writer = nullptr);
    const std::filesystem::path& file() const { return file_; }
    // Where a bad file was set aside, if it was.
    const std::optional<std::filesystem::path>& setAside() const { return setAside_; }

protected:
    bool persist() override;

private:
    void load();
    std::filesystem::path file_;
    std::shared_ptr<FileWriter> writer_;
    std::optional<std::filesystem::path> setAside_;
    bool lastWriteFailed_ = false;
};

}  // namespace eng
