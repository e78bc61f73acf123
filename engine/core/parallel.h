#pragma once
#include <cstddef>
#include <functional>

namespace eng {

// Calls work(i) for every i in [0, count), spread over the machine's cores, and returns when all are done.
// The calls must not depend on each other or touch the scene. Where no thread can be started they run one
// after another on the calling thread. The first exception a call throws is thrown again here.
void parallelFor(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace eng
