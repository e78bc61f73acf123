#pragma once
// The stored match: the last clean point of the match being played, in a file of its own beside the
// settings ("match.json" in the data folder), so that a match the system killed can be continued. It is
// written as the settings are (a new file flushed to the disk, then renamed over the old one), carries its
// format and the build stamp it was made with, and is never read by another build: a file that cannot be
// taken whole is removed with one log line, and the settings are never touched by it.
#include "engine/core/settings.h"
#include "engine/core/write_behind.h"
#include "game/match/match_snapshot.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace game {

inline constexpr int kStoredMatchFormat = 1;
inline constexpr const char* kStoredMatchFileName = "match.json";
// The settings key of the last match whose result was stored: a stored match with this id or a lower one
// is already counted (its end was stored, the file not yet removed) and is removed at launch.
inline constexpr const char* kCountedMatchKey = "counted_match";

// The catalogues' sizes a stored match's ids are checked against.
struct CatalogueSizes {
    int stats = 15;    // stat cards per side
    int persons = 3;   // person cards per side
    int events = 0;    // rows of the event table
};

// The text of a stored match, and back. Parsing checks every value against its range and the catalogues,
// and the build stamp against `stamp`; none, with `problem` saying what is wrong, when anything does not fit.
std::string storedMatchText(const MatchSnapshot& match, std::string_view stamp);
std::optional<MatchSnapshot> parseStoredMatch(const std::string& text, std::string_view stamp,
                                              const CatalogueSizes& sizes, std::string& problem);

// The stored match's file: the match scenes store their clean points in it, the menu offers it as
// "Continue", and "Continue" hands it to the next match scene. The file is written and removed on a thread
// of its own, in the order asked for (eng::WriteBehind): a clean point costs its frame no wait for the disk,
// and a kill leaves on the disk the last clean point written before it, whole. What depends on the file
// allows it to lag: the settings are written at once, and a stored match their result already counts is
// removed at launch.
class StoredMatchFile {
public:
    explicit StoredMatchFile(std::filesystem::path file, std::shared_ptr<eng::FileWriter> writer = nullptr);

    // Reads the file once at launch: a valid match not yet counted is kept for "Continue"; a broken one,
    // one of another format or build, or one already counted is removed, with one log line for a broken one.
    void checkAtLaunch(const eng::Settings& settings, const CatalogueSizes& sizes, std::string_view stamp);
    // The match "Continue" would rebuild, if any.
    const std::optional<MatchSnapshot>& stored() const { return stored_; }

    // Stores a clean point: its write is on its way when this returns (a write that fails logs a line; the
    // next clean point or the background tries again).
    void store(const MatchSnapshot& match, std::string_view stamp);
    // Waits for the writes on their way and writes the last clean point again if its write failed: the app
    // goes to the background. False when it is still not on the disk.
    bool flush(std::string_view stamp);
    // The stored match is over (counted, left, or replaced by a new match): the file goes.
    void discard();

    // "Continue": the next match scene rebuilds this match instead of dealing a new one.
    void requestContinue() { continueRequested_ = stored_.has_value(); }
    // Taken once by the match scene that starts next.
    std::optional<MatchSnapshot> takeContinue();

    const std::filesystem::path& file() const { return file_; }

private:
    std::string write(const std::string& text);
    std::string remove();
    std::filesystem::path file_;
    std::shared_ptr<eng::FileWriter> writer_;
    std::optional<MatchSnapshot> stored_;
    bool continueRequested_ = false;
    bool lastWriteFailed_ = false;  // on the writing thread only, or after writes_.settle()
    eng::WriteBehind writes_;       // last: its writes end before the rest goes
};

}  // namespace game
