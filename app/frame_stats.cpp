#include "app/frame_stats.h"

#include <algorithm>
#include <cmath>

namespace app {

double FrameStats::quantileMs(std::vector<double> seconds, double q) {
    if (seconds.empty()) return 0.0;
    std::sort(seconds.begin(), seconds.end());
    double rank = std::ceil(std::clamp(q, 0.0, 1.0) * double(seconds.size()));
    size_t index = size_t(std::max(rank, 1.0)) - 1;
    return seconds[std::min(index, seconds.size() - 1)] * 1000.0;
}

nlohmann::json FrameStats::summary() const {
    return {{"frames", frames_.size()},
            {"p50_ms", quantileMs(frames_, 0.5)},
            {"p99_ms", quantileMs(frames_, 0.99)},
            {"max_ms", quantileMs(frames_, 1.0)},
            {"update_p50_ms", quantileMs(updates_, 0.5)},
            {"update_p99_ms", quantileMs(updates_, 0.99)},
            {"update_max_ms", quantileMs(updates_, 1.0)}};
}

}  // namespace app
