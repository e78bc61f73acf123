#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

// A main thread that stops ending frames leaves a short report in the data folder, as a crash does (the
// report names the stall's length, the version, the scene and the main thread's backtrace), and one line
// in the log. The next launch logs the report and keeps it; nothing leaves the device.
namespace eng::stall {

class Watchdog {
public:
    // Watches the thread that constructs it. `file` is written at most once a stall; `limit` is how long
    // a frame may take before it is one (scene switches and first rasterisations take far less).
    Watchdog(std::filesystem::path file, std::chrono::milliseconds limit);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Called by the watched thread at the end of every frame. `asleep`: the app is in the background (a
    // phone may stop its main thread there for as long as it likes), so nothing is watched until the next
    // frame ends in the foreground.
    void frameEnded(bool asleep);
    // Stalls reported so far.
    int reports() const { return reports_.load(); }

private:
    void watch();

    std::filesystem::path file_;
    std::chrono::milliseconds limit_;
    std::atomic<int64_t> lastFrameNs_;
    std::atomic<bool> asleep_{false};
    std::atomic<int> reports_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    unsigned long watched_ = 0;  // the watched thread (pthread_t)
    std::thread thread_;
};

// While one lives on the watched thread, that thread waits for the player (a dialog of the system's that
// holds it): no stall is reported meanwhile, and the wait counts as a frame when it ends.
class WaitingForPlayer {
public:
    WaitingForPlayer();
    ~WaitingForPlayer();
    WaitingForPlayer(const WaitingForPlayer&) = delete;
    WaitingForPlayer& operator=(const WaitingForPlayer&) = delete;
};

}  // namespace eng::stall
