#include "engine/core/crash_report.h"

#include "engine/core/plain_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <thread>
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

void putBacktrace(int fd) {
#ifdef THREEBARS_HAS_BACKTRACE
    void* frames[64];
    const int n = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, n, fd);
#else
    put(fd, "(none on this system)\n");
#endif
}

int openReport(const char* file) {
    return ::open(file, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
}

// The stall report: asked for by the watchdog's thread, written by the stalled thread itself in a signal
// handler, so that the backtrace is the stalled thread's.
char gStallFile[4096];
std::atomic<long> gStallSeconds{0};
std::atomic<bool> gStallWritten{false};

void putStallHeader(int fd) {
    put(fd, "Three Bars stall report\nstall: the main thread has not ended a frame for ");
    putNumber(fd, gStallSeconds.load());
    put(fd, " s\nversion: ");
    put(fd, gVersion);
    put(fd, "\nscene: ");
    putNumber(fd, gScene.load());
    put(fd, "\nbacktrace:\n");
}

void onStallSignal(int) {
    const int saved = errno;
    int fd = openReport(gStallFile);
    if (fd >= 0) {
        putStallHeader(fd);
        putBacktrace(fd);
        ::fsync(fd);
        ::close(fd);
    }
    gStallWritten.store(true);
    errno = saved;
}

void onCrash(int signal) {
    int fd = openReport(gFile);
    if (fd >= 0) {
        put(fd, "Three Bars crash report\nsignal: ");
        put(fd, signalName(signal));
        put(fd, "\nversion: ");
        put(fd, gVersion);
        put(fd, "\nscene: ");
        putNumber(fd, gScene.load());
        put(fd, "\nbacktrace:\n");
        putBacktrace(fd);
        ::fsync(fd);
        ::close(fd);
    }
    // SA_RESETHAND put the default action back: the signal ends the process as it would have.
    ::raise(signal);
}

}  // namespace

void install(const std::filesystem::path& file, const std::string& version) {
    std::strncpy(gVersion, version.c_str(), sizeof gVersion - 1);  // a stall report names it too
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers catch these signals themselves and report far more; theirs is kept.
    (void)file;
    return;
#endif
    std::strncpy(gFile, file.c_str(), sizeof gFile - 1);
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

bool writeStallReport(const std::filesystem::path& file, unsigned long thread, long seconds) {
    static std::once_flag handler;
    std::call_once(handler, [] {
        struct sigaction action {};
        action.sa_handler = onStallSignal;
        action.sa_flags = SA_RESTART;  // the stalled thread's own waits go on as they were
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGUSR2, &action, nullptr);
    });
    std::strncpy(gStallFile, file.c_str(), sizeof gStallFile - 1);
    gStallSeconds.store(seconds);
    gStallWritten.store(false);
    if (::pthread_kill(static_cast<pthread_t>(thread), SIGUSR2) == 0)
        for (int i = 0; i < 100 && !gStallWritten.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (gStallWritten.load()) {
        std::error_code ec;
        return std::filesystem::is_regular_file(file, ec);
    }
    // A thread that does not even take a signal: the report says so, without its backtrace.
    int fd = openReport(gStallFile);
    if (fd < 0) return false;
    putStallHeader(fd);
    put(fd, "(the stalled thread did not answer)\n");
    ::fsync(fd);
    ::close(fd);
    return true;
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
