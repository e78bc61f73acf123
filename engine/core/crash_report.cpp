#include "engine/core/crash_report.h"

#include "engine/core/plain_file.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define THREEBARS_HAS_BACKTRACE 1
#endif

namespace eng::crash {

namespace {

// Everything the handler needs is prepared beforehand: it may only call async-signal-safe functions.
char gFile[4096];
char gVersion[128];
std::atomic<int> gScene{-1};

void put(int fd, const char* text) {
    if (::write(fd, text, std::strlen(text)) < 0) {
    }
}

void putNumber(int fd, long value) {
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    unsigned long v = negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v && n < 22);
    if (negative) digits[n++] = '-';
    char out[24];
    for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    out[n] = 0;
    put(fd, out);
}

const char* signalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV (invalid memory access)";
        case SIGABRT: return "SIGABRT (aborted)";
        case SIGBUS: return "SIGBUS (bus error)";
        case SIGFPE: return "SIGFPE (arithmetic error)";
        case SIGILL: return "SIGILL (illegal instruction)";
    }
    return "a fatal signal";
}

void onCrash(int signal) {
    int fd = ::open(gFile, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd >= 0) {
        put(fd, "Three Bars crash report\nsignal: ");
        put(fd, signalName(signal));
        put(fd, "\nversion: ");
        put(fd, gVersion);
        put(fd, "\nscene: ");
        putNumber(fd, gScene.load());
        put(fd, "\nbacktrace:\n");
#ifdef THREEBARS_HAS_BACKTRACE
        void* frames[64];
        const int n = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, n, fd);
#endif
        ::fsync(fd);
        ::close(fd);
    }
    // SA_RESETHAND put the default action back: the signal ends the process as it would have.
    ::raise(signal);
}

}  // namespace

void install(const std::filesystem::path& file, const std::string& version) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers catch these signals themselves and report far more; theirs is kept.
    (void)file;
    (void)version;
    return;
#endif
    std::strncpy(gFile, file.c_str(), sizeof gFile - 1);
    std::strncpy(gVersion, version.c_str(), sizeof gVersion - 1);
#ifdef THREEBARS_HAS_BACKTRACE
    void* warm[1];
    ::backtrace(warm, 1);  // loads what backtrace needs now, not inside the handler
#endif
    static char stack[64 * 1024];
    stack_t alternate{};
    alternate.ss_sp = stack;
    alternate.ss_size = sizeof stack;
    ::sigaltstack(&alternate, nullptr);
    struct sigaction action {};
    action.sa_handler = onCrash;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::sigaction(signal, &action, nullptr);
}

void setScene(int buildIndex) { gScene.store(buildIndex, std::memory_order_relaxed); }

std::optional<Previous> takePrevious(const std::filesystem::path& file) {
    files::ReadResult read = files::readRegular(file, 1 << 20);
    if (read.status == files::ReadResult::Status::Missing) return std::nullopt;
    std::string why;
    auto kept = files::setAside(file, "seen", why);
    if (!read.ok()) return std::nullopt;
    return Previous{read.text, kept.value_or(file)};
}

}  // namespace eng::crash
