#include "engine/core/stall_watchdog.h"

#include "engine/core/crash_report.h"
#include "engine/core/log.h"

#include <algorithm>
#include <pthread.h>

namespace eng::stall {

namespace {

// The monotonic clock stands still while the device sleeps, so a night in a drawer is no stall.
int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::atomic<int> gWaitingForPlayer{0};
std::atomic<int64_t> gWaitEndedNs{0};

}  // namespace

WaitingForPlayer::WaitingForPlayer() { gWaitingForPlayer.fetch_add(1); }
WaitingForPlayer::~WaitingForPlayer() {
    gWaitEndedNs.store(nowNs());
    gWaitingForPlayer.fetch_sub(1);
}

Watchdog::Watchdog(std::filesystem::path file, std::chrono::milliseconds limit)
    : file_(std::move(file)), limit_(limit), lastFrameNs_(nowNs()) {
#ifndef __EMSCRIPTEN__  // a page has no second thread to watch from; the browser tells of a page that hangs
    watched_ = static_cast<unsigned long>(::pthread_self());
    thread_ = std::thread([this] { watch(); });
#endif
}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Watchdog::frameEnded(bool asleep) {
    asleep_.store(asleep);
    lastFrameNs_.store(nowNs());
}

void Watchdog::watch() {
    const int64_t limitNs = std::chrono::duration_cast<std::chrono::nanoseconds>(limit_).count();
    const auto tick = std::max(std::chrono::milliseconds(10), limit_ / 10);
    int64_t reportedFor = -1;  // the frame end the last report was about: one report a stall
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, tick, [this] { return stopping_; })) {
        const int64_t last = std::max(lastFrameNs_.load(), gWaitEndedNs.load());
        if (asleep_.load() || gWaitingForPlayer.load() > 0 || last == reportedFor) continue;
        const int64_t held = nowNs() - last;
        if (held < limitNs) continue;
        reportedFor = last;
        const long seconds = long(held / 1'000'000'000);
        if (crash::writeStallReport(file_, watched_, seconds)) {
            reports_.fetch_add(1);
            log::error("The main thread has not ended a frame for {} s; a stall report is kept at {}", seconds,
                       file_.string());
        } else {
            log::error("The main thread has not ended a frame for {} s; no stall report could be written at {}",
                       seconds, file_.string());
        }
    }
}

}  // namespace eng::stall
