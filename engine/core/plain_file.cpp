/*
 * Reads, appends to and replaces files while making sure that what was opened is a regular file.
 * The type is checked with fstat on the open descriptor, not on the path, so the thing checked is
 * the thing used. Whatever blocks a write is removed or renamed to a stamped name beside it, and
 * replaceWith() builds on writeNew() to swap in a finished file. Failures come back as text made
 * from errno, which isDiskFull() can recognise later.
 */
#include "engine/core/plain_file.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng::files {

namespace {

std::string errorText() { return std::strerror(errno); }

std::string stampedName(const std::filesystem::path& file, const std::string& label) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    // For "a.log", label "old" and second 1000 this gives "a.log.old-1000", then
    // "a.log.old-1000-2" and "-3" while names are taken.
    const std::string base = file.string() + "." + label + "-" + std::to_string(seconds);
    // Never the name of an earlier one kept in the same second.
    std::string name = base;
    struct stat st {};
    // lstat rather than stat, so a symlink whose target is gone still counts as a taken name.
    for (int n = 2; ::lstat(name.c_str(), &st) == 0; ++n) name = base + "-" + std::to_string(n);
    return name;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symlink";
    return "a device";
}

// Writes all of `text` to an open descriptor; "" or the reason.
std::string writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal arrived before anything was written; the same bytes are tried again.
            if (errno == EINTR) continue;
            return errorText();
        }
        // write may take only part of the data, so the loop goes on from where it stopped.
        p += n;
        left -= size_t(n);
    }
    return {};
}

}  // namespace

ReadResult readRegular(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    ReadResult out;
    // O_NONBLOCK: opening a FIFO to read would otherwise wait for a writer forever.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        out.problem = errorText();
        out.status = errno == ENOENT    ? ReadResult::Status::Missing
                     : errno == EACCES || errno == EPERM ? ReadResult::Status::NoPermission
                                                         : ReadResult::Status::Failed;
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // The status keeps its default, Failed.
        out.problem = errorText();
        ::close(fd);
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.status = ReadResult::Status::NotRegular;
        out.problem = std::string("it is ") + kindOf(st.st_mode) + ", not a file";
        ::close(fd);
        return out;
    }
    // Refuses a file already known to be too large before reading any of it.
    if (std::uintmax_t(st.st_size) > maxBytes) {
        out.status = ReadResult::Status::TooLarge;
        out.problem = "it is larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return out;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.problem = errorText();
            out.status = ReadResult::Status::Failed;
            ::close(fd);
            return out;
        }
        if (n == 0) break;
        text.append(buffer, size_t(n));
        if (text.size() > maxBytes) {  // it grew while being read
            out.status = ReadResult::Status::TooLarge;
            out.problem = "it is larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return out;
        }
    }
    ::close(fd);
    out.status = ReadResult::Status::Read;
    // The text is handed over only here, so a failed read never returns part of a file.
    out.text = std::move(text);
    return out;
}

std::optional<std::string> readText(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& problem) {
    ReadResult read = readRegular(file, maxBytes);
    if (read.ok()) return std::move(read.text);
    // A missing file gets a fixed wording instead of the system's; on success `problem` is left
    // untouched.
    problem = read.status == ReadResult::Status::Missing ? "it is missing" : read.problem;
    return std::nullopt;
}

AppendFile openForAppend(const std::filesystem::path& file) {
    AppendFile out;
    // The first attempt may find something in the way and move it; the second then creates the
    // file. If the place is taken again, the loop gives up with fd still -1.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // O_NOFOLLOW refuses a symlink (ELOOP); O_NONBLOCK makes a FIFO without a reader fail (ENXIO)
        // instead of waiting for one.
        int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        std::string found;
        if (fd >= 0) {
            struct stat st {};
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
                ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
                out.fd = fd;
                // Clears what the first attempt noted about the thing it moved.
                out.problem.clear();
                return out;
            }
            // Opening can succeed on something that is not regular, such as a FIFO that has a
            // reader.
            found = ::fstat(fd, &st) == 0 ? kindOf(st.st_mode) : "not a file";
            ::close(fd);
        } else if (errno == ELOOP || errno == ENXIO || errno == EISDIR || errno == ENODEV) {
            struct stat st {};
            // lstat looks at the link itself, so a symlink is reported as such and not as its
            // target.
            found = ::lstat(file.c_str(), &st) == 0 ? std::string(kindOf(st.st_mode)) : errorText();
        } else {
            out.problem = errorText();
            return out;
        }
        out.problem = "there is " + found + " in its place";
        if (attempt > 0) break;
        out.setAsideWhat = found;
        std::string why;
        out.setAsideAs = setAside(file, "not-a-file", why);
        if (!out.setAsideAs) {
            out.problem += " that could not be moved (" + why + ")";
            return out;
        }
    }
    return out;
}

std::string writeNew(const std::filesystem::path& file, const std::string& text, bool durable) {
    // A stale temporary (or a symlink planted there) is removed, never written through.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
        std::string why;
        // unlink does not remove a folder, so one in the way is renamed instead.
        if (!setAside(file, "not-a-file", why)) return "a stale " + file.filename().string() + " is in the way (" + why + ")";
    }
    // O_EXCL makes this fail if anything has appeared at the path since the removal.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return errorText();
    std::string why = writeAll(fd, text);
    if (why.empty() && durable && ::fsync(fd) != 0) why = errorText();
    // close can also report a failed write; the first reason found is the one kept.
    if (::close(fd) != 0 && why.empty()) why = errorText();
    return why;
}

std::string replaceWith(const std::filesystem::path& file, const std::string& text, bool durable) {
    std::filesystem::path tmp = file;
    // The temporary sits in the same folder, so the rename stays within one file system and
    // replaces the old file in a single step.
    tmp += ".new";
    std::string why = writeNew(tmp, text, durable);
    if (why.empty() && ::rename(tmp.c_str(), file.c_str()) != 0) why = errorText();
    // The reason is already saved as text, so the unlink cannot change it through errno.
    if (!why.empty()) {
        ::unlink(tmp.c_str());
        return why;
    }
    // fsync on the file covers its contents; the rename is a change to the folder and needs its
    // own flush. A failure here is not reported.
    if (durable) syncFolder(file.parent_path());
    return {};
}

void syncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::optional<std::filesystem::path> setAside(const std::filesystem::path& file, const std::string& label,
                                              std::string& problem) {
    std::filesystem::path aside = stampedName(file, label);
    // rename acts on a symlink itself, so its target stays where it is.
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        problem = errorText();
        return std::nullopt;
    }
    return aside;
}

std::optional<std::filesystem::path> keepCopy(const std::filesystem::path& file, const std::string& label,
                                              const std::string& text) {
    std::filesystem::path copy = stampedName(file, label);
    // The copy is flushed to the disk, as writeNew() does by default.
    if (!writeNew(copy, text).empty()) return std::nullopt;
    return copy;
}

// Compares whole texts, so `why` must be the bare system message; one wrapped in further words
// does not match. A used-up disk quota counts as full too.
bool isDiskFull(const std::string& why) { return why == std::strerror(ENOSPC) || why == std::strerror(EDQUOT); }

}  // namespace eng::files
