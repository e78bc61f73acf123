/*
 * Checks a queue that makes posted writes on another thread, keeping only the newest of those
 * waiting. A recorder holds the first write open between two promises: `started` tells the test it
 * is running, `release` lets it finish. Whatever is posted in between must queue, which makes the
 * order predictable without sleeps.
 */
#include "engine/core/write_behind.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The writes made, in order; the first one waits for `release` so that later ones queue behind it.
struct Recorder {
    std::mutex lock;
    std::vector<std::string> made;
    std::promise<void> started;
    std::promise<void> release;
    // Promises can be set only once, so a Recorder serves a single blocking write. The lambdas
    // keep `this`, so the Recorder must outlive the queue and is declared before it.
    eng::WriteBehind::Write blocking(std::string name) {
        return [this, name] {
            started.set_value();
            release.get_future().wait();
            return record(name);
        };
    }
    eng::WriteBehind::Write plain(std::string name) {
        return [this, name] { return record(name); };
    }
    std::string record(const std::string& name) {
        // Writes run off the test's thread; the tests read `made` only after settle() or
        // destruction.
        std::lock_guard guard(lock);
        made.push_back(name);
        return name == "failing" ? "No space left on device" : "";
    }
};

TEST(WriteBehind, WritesInOrderTheNewestWaitingReplacesTheOlderAndSettleGivesTheLastOutcome) {
    Recorder r;
    eng::WriteBehind writes;
    writes.post(r.blocking("first"));
    r.started.get_future().wait();  // the first is being made: nothing replaces it
    writes.post(r.plain("second"));
    writes.post(r.plain("failing"));
    r.release.set_value();
    // "failing" has replaced "second", so its error is the last outcome. After "third" the result
    // is empty again: an old failure does not stick.
    EXPECT_EQ(writes.settle(), "No space left on device");
    writes.post(r.plain("third"));
    EXPECT_EQ(writes.settle(), "");
    EXPECT_EQ(r.made, (std::vector<std::string>{"first", "failing", "third"}));
}

TEST(WriteBehind, DestructionMakesTheWriteStillWaiting) {
    Recorder r;
    {
        eng::WriteBehind writes;
        writes.post(r.blocking("first"));
        r.started.get_future().wait();
        writes.post(r.plain("last"));
        // Released before the block ends, since the destructor has to wait for both writes.
        r.release.set_value();
    }
    EXPECT_EQ(r.made, (std::vector<std::string>{"first", "last"}));
}

}  // namespace
