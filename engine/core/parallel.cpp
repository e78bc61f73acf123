/*
 * Shares indices out through one atomic counter, so a thread that finishes early simply takes the
 * next one. The calling thread works too, and an exception from one call does not stop the others.
 */
#include "engine/core/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace eng {

void parallelFor(std::size_t count, const std::function<void(std::size_t)>& work,
                 const std::function<void()>& threadExit) {
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto drain = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (...) {
                std::lock_guard lock(failureLock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    // The caller counts as one worker: 3 items on 8 cores give 2 helpers. For count 0 the
    // subtraction wraps round, which the loop's count > 0 test catches.
    const std::size_t helpers = std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency())) - 1;
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < helpers && count > 0; ++t) {
        try {
            threads.emplace_back([&] {
                drain();
                if (threadExit) threadExit();
            });
        } catch (const std::system_error&) {
            break;  // no more threads: the ones running and this one share the work
        }
    }
    drain();
    for (auto& t : threads) t.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace eng
