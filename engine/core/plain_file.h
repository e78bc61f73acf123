#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// The one way the game touches its files. Anything it reads or writes must be a plain (regular) file:
// a FIFO, a device or a folder in its place would hang the game or swallow its data, so such a thing is
// never waited on — it is opened without blocking, checked with fstat and skipped or set aside. Writes
// never go through a symlink.
namespace eng::files {

struct ReadResult {
    enum class Status {
        Read,          // `text` holds the whole file
        Missing,       // nothing at the path
        NotRegular,    // a folder, FIFO, socket or device
        TooLarge,      // larger than the limit given
        NoPermission,  // the file is there but may not be read
        Failed,        // any other error while opening or reading
    };
    Status status = Status::Failed;
    std::string text;
    std::string problem;  // why it was not read, for the log ("" when read)
    bool ok() const { return status == Status::Read; }
};

// Reads a whole regular file of at most `maxBytes`. A symlink to a regular file is followed.
ReadResult readRegular(const std::filesystem::path& file, std::uintmax_t maxBytes);

// The whole of a regular file of at most `maxBytes`, or none with `problem` saying why ("it is missing",
// "it is a FIFO, not a file", ...).
std::optional<std::string> readText(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& problem);

// Opens `file` to append to it, creating it if absent: never through a symlink, never waiting on a FIFO.
// Anything but a regular file at the path (a symlink, FIFO, folder) is set aside first and a new file made.
struct AppendFile {
    int fd = -1;          // -1 when it could not be opened
    std::string problem;  // why not, for the log
    std::optional<std::filesystem::path> setAsideAs;  // where a thing in the way was moved, to log
    std::string setAsideWhat;                         // what it was ("a FIFO", "a symlink", ...)
};
AppendFile openForAppend(const std::filesystem::path& file);

// Creates `file` anew and writes all of `text`, flushed to the disk. A stale file or symlink at that path is
// removed first (a folder there is set aside), and the new one is created with O_EXCL | O_NOFOLLOW, so the
// write can never land in whatever a symlink points at. It is flushed to the disk unless `durable` is false
// (a cache the game can make again). Returns "" or the reason it failed.
std::string writeNew(const std::filesystem::path& file, const std::string& text, bool durable = true);

// Writes `text` to "<file>.new" with writeNew and renames it over `file`: a crash at any moment leaves the
// old or the new file whole. Returns "" or the reason it failed (the temporary is then removed).
std::string replaceWith(const std::filesystem::path& file, const std::string& text, bool durable = true);

// Flushes a folder's entries to the disk (after a rename in it).
void syncFolder(const std::filesystem::path& folder);

// Renames whatever is at `file` to "<file>.<label>-<seconds since 1970>" and returns the new path, or none
// (the reason in `problem`) when it could not be moved.
std::optional<std::filesystem::path> setAside(const std::filesystem::path& file, const std::string& label,
                                              std::string& problem);

// Writes a copy of `text` to "<file>.<label>-<seconds since 1970>"; the copy's path or none.
std::optional<std::filesystem::path> keepCopy(const std::filesystem::path& file, const std::string& label,
                                              const std::string& text);

// True when `why` (as returned above) says the disk is full.
bool isDiskFull(const std::string& why);

}  // namespace eng::files
