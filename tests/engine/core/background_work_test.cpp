/*
 * Checks the two ways of moving work off the calling thread: a TaskThread that runs posted tasks
 * one after another, and parallelFor, which spreads numbered calls over threads. Both take a
 * clean-up callback, and the tests record what ran, on which thread, and when the clean-up came.
 */
#include "engine/core/parallel.h"
#include "engine/core/task_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace eng {
namespace {

TEST(TaskThread, RunsTasksInOrderAwayFromTheCallerAndCleansUpAsItEnds) {
    std::vector<int> ran;
    std::thread::id worker;
    // Atomic because the test reads it while the worker is still alive; the plain variables are
    // read after the thread object is gone.
    std::atomic<bool> exited{false};
    {
        TaskThread thread([&] { exited = true; });
        for (int i = 0; i < 5; ++i)
            thread.post([&, i] {
                ran.push_back(i);
                worker = std::this_thread::get_id();
            });
        // Tasks run in order, so once this last one is done the five before it are too, while the
        // thread itself still waits for work.
        std::promise<void> done;
        thread.post([&] { done.set_value(); });
        done.get_future().wait();
        EXPECT_FALSE(exited);
    }
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_TRUE(exited);
}

TEST(ParallelFor, DoesEveryCallOnceAndCleansUpOnHelperThreadsOnly) {
    std::mutex lock;
    // A multiset keeps repeats, so an index handled twice shows up.
    std::multiset<std::size_t> done;
    std::set<std::thread::id> cleaned;
    parallelFor(
        64,
        [&](std::size_t i) {
            std::lock_guard guard(lock);
            done.insert(i);
        },
        [&] {
            std::lock_guard guard(lock);
            cleaned.insert(std::this_thread::get_id());
        });
    EXPECT_EQ(done.size(), 64u);
    for (std::size_t i = 0; i < 64; ++i) EXPECT_EQ(done.count(i), 1u) << i;
    // Holds for an empty set too: no helper has to exist, but the caller must not run the
    // clean-up.
    EXPECT_EQ(cleaned.count(std::this_thread::get_id()), 0u);
}

}  // namespace
}  // namespace eng
