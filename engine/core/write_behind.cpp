/*
 * Passes the newest write to a worker thread through a single slot: post() fills it and wakes
 * run(), which empties it, makes the write and then wakes settle(). While the thread runs, one
 * lock guards the slot, the flags and the outcome.
 */
#include "engine/core/write_behind.h"

#include <system_error>

namespace eng {

WriteBehind::WriteBehind() {
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // No threads here: post() writes at once.
    }
}

WriteBehind::~WriteBehind() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void WriteBehind::post(Write write) {
    if (!thread_.joinable()) {
        lastOutcome_ = write();
        return;
    }
    {
        std::lock_guard guard(lock_);
        waiting_ = std::move(write);
    }
    wake_.notify_one();
}

std::string WriteBehind::settle() {
    std::unique_lock guard(lock_);
    idle_.wait(guard, [this] { return !waiting_ && !writing_; });
    return lastOutcome_;
}

void WriteBehind::run() {
    std::unique_lock guard(lock_);
    for (;;) {
        wake_.wait(guard, [this] { return stopping_ || waiting_; });
        if (!waiting_) break;  // stopping, with nothing left to write
        Write write = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        // Unlocked during the write, so post() can refill the slot meanwhile; writing_ keeps
        // settle() waiting although the slot is empty.
        guard.unlock();
        std::string outcome = write();
        guard.lock();
        writing_ = false;
        lastOutcome_ = std::move(outcome);
        idle_.notify_all();
    }
}

}  // namespace eng
