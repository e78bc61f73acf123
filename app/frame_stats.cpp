/*
 * Turns the recorded frame times into quantiles and a list of the slowest frames. Neither helper
 * reorders the recorded samples: quantileMs sorts its own copy and slowest sorts indices, so one
 * index still pairs a frame with its update time.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace app {

double FrameStats::quantileMs(std::vector<double> seconds, double q) {
    if (seconds.empty()) return 0.0;
    std::sort(seconds.begin(), seconds.end());
    // With 5 samples and q 0.5 the rank is 2.5 rounded up to 3, which is index 2. For q 0 the rank
    // 0 is raised to 1, giving the smallest sample.
    double rank = std::ceil(std::clamp(q, 0.0, 1.0) * double(seconds.size()));
    size_t index = size_t(std::max(rank, 1.0)) - 1;
    return seconds[std::min(index, seconds.size() - 1)] * 1000.0;
}

std::vector<size_t> FrameStats::slowest(const std::vector<double>& seconds, size_t count) {
    std::vector<size_t> order(seconds.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // partial_sort must not be given a middle beyond the end.
    count = std::min(count, order.size());
    std::partial_sort(order.begin(), order.begin() + std::ptrdiff_t(count), order.end(),
                      [&](size_t a, size_t b) { return seconds[a] > seconds[b] || (seconds[a] == seconds[b] && a < b); });
    order.resize(count);
    return order;
}

nlohmann::json FrameStats::summary() const {
    constexpr size_t kSlowestShown = 12;
    nlohmann::json slow = nlohmann::json::array();
    for (size_t i : slowest(frames_, kSlowestShown)) slow.push_back({i, frames_[i] * 1000.0, updates_[i] * 1000.0});
    return {{"frames", frames_.size()},
            {"p50_ms", quantileMs(frames_, 0.5)},
            {"p99_ms", quantileMs(frames_, 0.99)},
            {"max_ms", quantileMs(frames_, 1.0)},
            {"update_p50_ms", quantileMs(updates_, 0.5)},
            {"update_p99_ms", quantileMs(updates_, 0.99)},
            {"update_max_ms", quantileMs(updates_, 1.0)},
            {"slowest", slow}};
}

}  // namespace app
