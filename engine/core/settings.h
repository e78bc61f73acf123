#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The values a stored key may hold. A counter saturates at its limits instead of wrapping, and a stored
// counter beyond them is read as the limit; any other key whose stored value lies outside is read as absent
// (its default).
struct KeyRange {
    int min = 0;
    int max = 0;
    bool counter = false;
};
using KeyRanges = std::map<std::string, KeyRange>;

// Something the player should be told about their stored progress, once, on the next menu.
struct StorageNotice {
    enum class Kind {
        SetAside,     // the file could not be used; it was kept aside and the game started afresh
        ValuesReset,  // some values could not be used and were reset; a copy of the file was kept aside
        NewerFormat,  // a newer game wrote the file; it is left as it is and nothing is saved
        Unreadable,   // the file may not be read; it is left as it is and nothing is saved
        NotSaving,    // writes fail (a full or read-only disk); progress lives in memory
    };
    Kind kind;
    bool saving = true;                          // whether progress is being saved now
    std::optional<std::filesystem::path> keptAs;  // where the old file (or its copy) was kept
};

// Stored settings: integers by key, with a default for absent keys. Every change is stored at once,
// because a phone may kill the app without warning; setting a value it already holds writes nothing once a
// write of this run has succeeded (the file already says so).
class Settings {
public:
    virtual ~Settings() = default;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void SetInt(const std::string& key, int value);
    // Adds one to a counter and stores it; stops at the key's limit (or the int limit) instead of wrapping.
    void Increment(const std::string& key);
    void DeleteKey(const std::string& key);
    const std::map<std::string, int>& all() const { return values_; }
    // Writes every value again, now: the app is leaving. Each change is already written as it is made; this
    // is for the moment the system takes the app away, after a write that may have failed.
    bool save() { return stored(persist()); }

    // Values that must change together (a match's result and everything recorded with it), stored in one
    // write: a kill at any moment leaves all of them changed or none. Collect the changes, then store():
    //     settings.batch().add("played_times", 1).add("total_wins", 1).store();
    class Batch {
    public:
        explicit Batch(Settings& settings) : settings_(settings), values_(settings.values_) {}
        Batch& set(const std::string& key, int value);
        // Adds to the current value (0 when absent), saturating at the key's limits.
        Batch& add(const std::string& key, int delta);
        Batch& remove(const std::string& key);
        // One write of every change; false when it could not be written (the values stay in memory).
        bool store();

    private:
        Settings& settings_;
        std::map<std::string, int> values_;
    };
    Batch batch() { return Batch(*this); }

    // The ranges of known keys (the game's), applied to every value set and every file read.
    void setRanges(KeyRanges ranges) { ranges_ = std::move(ranges); }
    const KeyRanges& ranges() const { return ranges_; }

    // The notice still to be shown about stored progress, given once: the next call returns none until
    // something new happens.
    std::optional<StorageNotice> takeNotice();

protected:
    // Writes the values to wherever they live; false when that failed (the values stay in memory).
    virtual bool persist() = 0;
    // Stores the values after a change; when nothing changed, only if no write of this run has succeeded
    // since the last that failed.
    bool storeChange(bool changed);
    bool stored(bool written) { return upToDate_ = written; }
    int limited(const std::string& key, long long value) const;
    std::map<std::string, int> values_;
    KeyRanges ranges_;
    std::optional<StorageNotice> notice_;

private:
    bool upToDate_ = false;  // the last write succeeded and nothing changed since
};

// Keeps everything in memory (tests).
class MemorySettings : public Settings {
protected:
    bool persist() override { return true; }
};

// The format the settings file is written in, stored in it under kSettingsFormatKey. A file without it
// was written before the format was numbered and reads as format 1.
inline constexpr int kSettingsFormat = 1;
inline constexpr const char* kSettingsFormatKey = "settings_format";

// Parses the text of a settings file: a JSON object of integers. Returns none, with the reason, when the
// text is not a JSON object. Values that do not fit (not whole numbers, outside 32 bits, outside their
// key's range) are left out of `values` (a counter's is taken as its limit) and named in `dropped`.
struct ParsedSettings {
    std::optional<std::map<std::string, int>> values;
    std::string error;
    std::vector<std::string> dropped;  // "key (why)" for each value not taken as stored
    int format = 1;
};
ParsedSettings parseSettingsText(const std::string& text, const KeyRanges& ranges = {});

// How FileSettings puts bytes on the disk; tests replace it to simulate a read-only folder or a full disk.
class FileWriter {
public:
    virtual ~FileWriter() = default;
    // Writes all of `text` to a new file at `path` (never through a symlink) and flushes it; "" or the reason.
    virtual std::string writeDurably(const std::filesystem::path& path, const std::string& text);
    // Atomically puts `from` in the place of `to`; "" or the reason it failed.
    virtual std::string replace(const std::filesystem::path& from, const std::filesystem::path& to);
};

// Keeps the values in a JSON file. Each write goes to a new file that is flushed to disk and then
// atomically renamed over the old one, so a crash at any moment leaves either the old or the new file.
//  - A file that is not JSON, or not a file at all, is set aside under a new name and the game starts afresh.
//  - Values that do not fit their key are reset, and a copy of the file is kept aside first.
//  - A file that may not be read, or was written by a newer game, is left as it is and nothing is written
//    during the run: the game plays from memory.
// Each case is logged as an error and leaves a notice for the player (takeNotice).
class FileSettings : public Settings {
public:
    explicit FileSettings(std::filesystem::path file, std::shared_ptr<FileWriter> writer = nullptr,
                          KeyRanges ranges = {});
    const std::filesystem::path& file() const { return file_; }
    // Where a bad file (or a copy of it) was kept aside, if it was.
    const std::optional<std::filesystem::path>& setAside() const { return setAside_; }
    // False when this run writes nothing (the file could not be read, or is of a newer format).
    bool writing() const { return !writesBlocked_; }
    // Called once when a write fails for lack of space, before trying again: it frees what matters less
    // than progress (the game's own log and analytics). Returns true when it freed anything.
    void setMakeRoom(std::function<bool()> makeRoom) { makeRoom_ = std::move(makeRoom); }

protected:
    bool persist() override;

private:
    void load();
    std::string write();
    std::filesystem::path file_;
    std::shared_ptr<FileWriter> writer_;
    std::optional<std::filesystem::path> setAside_;
    std::function<bool()> makeRoom_;
    bool lastWriteFailed_ = false;
    bool writesBlocked_ = false;
};

}  // namespace eng
