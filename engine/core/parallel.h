#pragma once
#include <cstddef>
#include <functional>

namespace eng {

// Calls work(i) for every i in [0, count), spread over the machine's cores, and returns when all are done.
// The calls must not depend on each other or touch the scene. Where no thread can be started they run one
// after another on the calling thread. The first exception a call throws is thrown again here.
// `threadExit`, when given, runs on each helper thread (never on the caller's) before it ends: a library
// that keeps per-thread state frees it there.
void parallelFor(std::size_t count, const std::function<void(std::size_t)>& work,
                 const std::function<void()>& threadExit = nullptr);

}  // namespace eng
