/*
 * Runs posted tasks one at a time, in the order posted, on a thread of its own, or directly inside
 * post() when no thread could be started.
 */
#include "engine/core/task_thread.h"

#include <system_error>

namespace eng {

TaskThread::TaskThread(std::function<void()> threadExit) : threadExit_(std::move(threadExit)) {
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // No threads here: post() runs each task in place.
    }
}

TaskThread::~TaskThread() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
        // Tasks still queued are dropped, but one already running is finished, since join() waits
        // for it.
        tasks_.clear();
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void TaskThread::post(std::function<void()> task) {
    if (!thread_.joinable()) {
        task();
        return;
    }
    {
        std::lock_guard guard(lock_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void TaskThread::run() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock guard(lock_);
            wake_.wait(guard, [this] { return stopping_ || !tasks_.empty(); });
            if (stopping_) break;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        // Called with the lock released, so a task may itself call post().
        task();
    }
    if (threadExit_) threadExit_();
}

}  // namespace eng
