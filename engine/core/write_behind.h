#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace eng {

// One file's writes, made on a thread of its own so that the frame that asks for one never waits for the
// disk (a flushed write takes 1-10 ms). They are made one at a time in the order asked for; one asked for
// while an earlier one still waits replaces it, since it stands for a newer state of the whole file. So
// the file only ever holds states it was asked to hold, each newer than the one before. Where no thread can
// be started (a browser build without threads) each write is made at once. Destruction makes the write
// still waiting, if any, before it returns.
class WriteBehind {
public:
    using Write = std::function<std::string()>;  // makes the write: "" or why it failed

    WriteBehind();
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    void post(Write write);
    // Waits until every write asked for is made; the outcome of the last one ("" or why it failed).
    std::string settle();

private:
    void run();

    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Write> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    std::string lastOutcome_;
    std::thread thread_;  // last: started once the rest exists
};

}  // namespace eng
