#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace eng {

// One thread that runs posted tasks in order, away from the frame. Tasks must not touch the scene. Where
// no thread can be started (a browser build without threads) a task runs at once on the caller's thread.
// Destruction lets the running task finish, drops the ones not started and joins the thread, which runs
// `threadExit` (when given) before it ends.
class TaskThread {
public:
    explicit TaskThread(std::function<void()> threadExit = nullptr);
    ~TaskThread();
    TaskThread(const TaskThread&) = delete;
    TaskThread& operator=(const TaskThread&) = delete;

    void post(std::function<void()> task);
    // True where no thread could be started, and post() runs each task at once.
    bool runsInPlace() const { return !thread_.joinable(); }

private:
    void run();

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::function<void()> threadExit_;
    std::thread thread_;  // last: started once the queue exists
};

}  // namespace eng
