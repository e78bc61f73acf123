#include "app/frame_stats.h"

#include <algorithm>

namespace app {

nlohmann::json FrameStats::summary() const {
    std::vector<double> s = samples_;
    std::sort(s.begin(), s.end());
    auto at = [&](double q) { return s.empty() ? 0.0 : s[std::min(s.size() - 1, size_t(q * double(s.size())))] * 1000.0; };
    return {{"frames", s.size()}, {"p50_ms", at(0.5)}, {"p99_ms", at(0.99)}, {"max_ms", s.empty() ? 0.0 : s.back() * 1000.0}};
}

}  // namespace app
