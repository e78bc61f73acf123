/*
 * Holds integer settings in memory and writes the whole map as JSON whenever it changes. Each new
 * value passes through limited(), then storeChange() decides whether persist() has to run, and its
 * result decides whether a later unchanged value may skip the write. FileSettings fills the map
 * once, in its constructor, and load() settles there whether this run may write at all. A failed
 * write leaves the map as it is, so memory can be ahead of the file until a later write succeeds.
 */
#include "engine/core/settings.h"

#include "engine/core/log.h"
#include "engine/core/plain_file.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <limits>

namespace eng {

namespace {
constexpr std::uintmax_t kMaxFileSize = 1 << 20;
// Both limits are long long, so comparisons and clamps against them are done in 64 bits.
constexpr long long kIntMin = std::numeric_limits<int>::min();
constexpr long long kIntMax = std::numeric_limits<int>::max();

}  // namespace

std::string FileWriter::writeDurably(const std::filesystem::path& path, const std::string& text) {
    return files::writeNew(path, text);
}

std::string FileWriter::replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return ec ? ec.message() : std::string();
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

// Clamps to the key's range, or to the int limits when it has none, so the cast back to int always
// fits. With a range of 0 to 100, 150 becomes 100 and -5 becomes 0.
int Settings::limited(const std::string& key, long long value) const {
    auto it = ranges_.find(key);
    const long long lo = it == ranges_.end() ? kIntMin : it->second.min;
    const long long hi = it == ranges_.end() ? kIntMax : it->second.max;
    return int(std::clamp(value, lo, hi));
}

bool Settings::storeChange(bool changed) {
    // upToDate_ starts false, so the first set of a run writes even when the value equals the
    // loaded one.
    if (!changed && upToDate_) return true;
    return stored(persist());
}

void Settings::SetInt(const std::string& key, int value) {
    const int kept = limited(key, value);
    // try_emplace leaves an existing value alone, so the old value can still be compared before it
    // is overwritten.
    auto [it, added] = values_.try_emplace(key, kept);
    const bool changed = added || it->second != kept;
    it->second = kept;
    storeChange(changed);
}

void Settings::Increment(const std::string& key) { batch().add(key, 1).store(); }

void Settings::DeleteKey(const std::string& key) {
    if (values_.erase(key)) storeChange(true);
}

Settings::Batch& Settings::Batch::set(const std::string& key, int value) {
    values_[key] = settings_.limited(key, value);
    return *this;
}

Settings::Batch& Settings::Batch::add(const std::string& key, int delta) {
    auto it = values_.find(key);
    // Reads the batch's own copy, so adding 1 twice to an absent key gives 2.
    const long long now = it == values_.end() ? 0 : it->second;
    values_[key] = settings_.limited(key, now + delta);  // in 64 bits, so it cannot wrap before the clamp
    return *this;
}

Settings::Batch& Settings::Batch::remove(const std::string& key) {
    values_.erase(key);
    return *this;
}

bool Settings::Batch::store() {
    const bool changed = values_ != settings_.values_;
    // The batch's copy replaces the whole map, so a value set directly on the settings after
    // batch() was called would be lost here.
    settings_.values_ = std::move(values_);
    // Refilled after the move, so the batch can take further changes and be stored again.
    values_ = settings_.values_;
    return settings_.storeChange(changed);
}

std::optional<StorageNotice> Settings::takeNotice() {
    auto notice = std::move(notice_);
    // A moved-from optional still holds a value; without the reset the next call would return a
    // notice again.
    notice_.reset();
    return notice;
}

ParsedSettings parseSettingsText(const std::string& text, const KeyRanges& ranges) {
    ParsedSettings out;
    // With exceptions switched off, bad text comes back as a discarded value.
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
        if (key == kSettingsFormatKey) {
            out.format = v.is_number_integer() ? int(std::clamp<long long>(v.get<long long>(), kIntMin, kIntMax))
                         : v.is_number_unsigned() ? int(kIntMax)
                                                  : 1;
            // The format number stays out of the values; write() adds it afresh.
            continue;
        }
        auto range = ranges.find(key);
        const bool known = range != ranges.end();
        const long long lo = known ? range->second.min : kIntMin;
        const long long hi = known ? range->second.max : kIntMax;
        const bool counter = known && range->second.counter;
        // Read as a whole number without wrapping: a huge unsigned value is "above", never -1.
        std::optional<long long> number;
        bool above = false;
        // Asked first, because is_number_integer() is also true for unsigned numbers.
        if (v.is_number_unsigned()) {
            if (v.get<unsigned long long>() > (unsigned long long)(kIntMax)) above = true;
            else number = v.get<long long>();
        } else if (v.is_number_integer()) {
            number = v.get<long long>();
        }
        if (number && *number >= lo && *number <= hi) {
            values[key] = int(*number);
            continue;
        }
        if (above || number) {
            // For a counter with range 0 to 100, a stored 250 is kept as 100 and -5 as 0. Any
            // other key is left out, so GetInt() gives its default. Both cases are listed in
            // dropped.
            const bool high = above || *number > hi;
            if (counter) values[key] = int(high ? hi : lo);
            out.dropped.push_back(key + " (" + v.dump() + " is " + (high ? "above " + std::to_string(hi) : "below " + std::to_string(lo)) +
                                  (counter ? ", taken as " + std::to_string(high ? hi : lo) : ", reset") + ")");
        } else {
            // Strings, booleans, null and fractions end here, and so does 3.0, which JSON parsing
            // stores as a floating-point number.
            out.dropped.push_back(key + " (" + v.dump() + " is not a whole number, reset)");
        }
    }
    out.values = std::move(values);
    return out;
}

FileSettings::FileSettings(std::filesystem::path file, std::shared_ptr<FileWriter> writer, KeyRanges ranges)
    : file_(std::move(file)), writer_(writer ? std::move(writer) : std::make_shared<FileWriter>()) {
    // The ranges must be in place before load(), which checks the file against them; setRanges()
    // later does not recheck values already held.
    ranges_ = std::move(ranges);
    load();
}

void FileSettings::load() {
    using Status = files::ReadResult::Status;
    files::ReadResult read = files::readRegular(file_, kMaxFileSize);
    if (read.status == Status::Missing) return;  // first launch: defaults
    if (read.status == Status::NoPermission || read.status == Status::Failed) {
        // Not the file's fault: it is left in place and nothing overwrites it during this run.
        writesBlocked_ = true;
        notice_ = StorageNotice{StorageNotice::Kind::Unreadable, false, std::nullopt};
        log::error("The saved progress in {} cannot be read ({}); it is left as it is, nothing is saved during "
                   "this run and the game starts from default settings",
                   file_.string(), read.problem);
        return;
    }
    std::string problem = read.problem;
    if (read.ok()) {
        ParsedSettings parsed = parseSettingsText(read.text, ranges_);
        // Checked before the dropped values, so a newer file is neither copied nor reported as
        // reset. Its usable values still serve this run from memory.
        if (parsed.values && parsed.format > kSettingsFormat) {
            values_ = std::move(*parsed.values);
            writesBlocked_ = true;
            notice_ = StorageNotice{StorageNotice::Kind::NewerFormat, false, std::nullopt};
            log::error("The saved progress in {} was written by a newer version of the game (format {}, this one "
                       "knows {}); it is left as it is and nothing is saved during this run",
                       file_.string(), parsed.format, kSettingsFormat);
            return;
        }
        if (parsed.values) {
            values_ = std::move(*parsed.values);
            if (parsed.dropped.empty()) return;
            std::string list;
            for (auto& d : parsed.dropped) list += (list.empty() ? "" : ", ") + d;
            // The copy is made from the text just parsed, before any write of this run can replace
            // the file.
            setAside_ = files::keepCopy(file_, "reset", read.text);
            notice_ = StorageNotice{StorageNotice::Kind::ValuesReset, true, setAside_};
            log::error("Some saved values in {} could not be used: {}; the other values are kept, and a copy of "
                       "the file as it was is {}",
                       file_.string(), list, setAside_ ? setAside_->string() : std::string("(could not be written)"));
            return;
        }
        problem = parsed.error;
    }
    std::string why;
    // Writing stays allowed on this path, so the next change creates a fresh file under the
    // original name.
    setAside_ = files::setAside(file_, "broken", why);
    notice_ = StorageNotice{StorageNotice::Kind::SetAside, true, setAside_};
    log::error("The saved progress in {} could not be loaded because {}; it was kept as {} and the game "
               "starts from default settings",
               file_.string(), problem, setAside_ ? setAside_->string() : "(could not be moved: " + why + ")");
}

std::string FileSettings::write() {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values_) j[k] = v;
    // Set after the loop, so it wins over a value stored under the same key.
    j[kSettingsFormatKey] = kSettingsFormat;
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::filesystem::path tmp = file_;
    // The new file sits beside the old one, settings.json.new next to settings.json, because a
    // rename is atomic only within one file system.
    tmp += ".new";
    std::string why = writer_->writeDurably(tmp, j.dump(2) + "\n");
    if (why.empty()) why = writer_->replace(tmp, file_);
    // Runs after either step fails; the first reason is still the one returned.
    if (!why.empty()) std::filesystem::remove(tmp, ec);
    return why;
}

bool FileSettings::persist() {
    // Returning false keeps upToDate_ false, while the change itself stays in memory.
    if (writesBlocked_) return false;
    std::string why = write();
    // Progress comes first: on a full disk the log and analytics make room, then the write is tried again.
    if (files::isDiskFull(why) && makeRoom_ && makeRoom_()) why = write();
    if (!why.empty()) {
        // One error and one notice per run of failures: the values stay in memory and the next write tries again.
        if (!lastWriteFailed_) {
            log::error("Progress could not be saved to {} ({}); it is kept in memory and saving will be retried",
                       file_.string(), why);
            notice_ = StorageNotice{StorageNotice::Kind::NotSaving, false, std::nullopt};
        }
        lastWriteFailed_ = true;
        return false;
    }
    // The rename itself survives a power cut only once the folder's entry is flushed too.
    files::syncFolder(file_.parent_path());
    if (lastWriteFailed_) {
        log::info("Progress is being saved to {} again", file_.string());
        // Withdraws a failure notice nobody has taken yet; notices of other kinds stay.
        if (notice_ && notice_->kind == StorageNotice::Kind::NotSaving) notice_.reset();
    }
    lastWriteFailed_ = false;
    return true;
}

}  // namespace eng
