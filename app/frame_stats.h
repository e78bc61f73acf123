#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <ctime>
#include <vector>

namespace app {

// The wall clock in nanoseconds since 1970, comparable with `date +%s%N` of the shell that launched us.
inline int64_t wallClockNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// CPU time of each frame and of its update part (everything before drawing starts). Time spent waiting
// for the frame cap is not CPU time, so it is not counted.
class FrameStats {
public:
    explicit FrameStats(int expectedFrames = 0) {
        frames_.reserve(size_t(expectedFrames));
        updates_.reserve(size_t(expectedFrames));
    }

    void beginFrame() {
        start_ = now();
        renderStart_ = -1;
    }
    void beginRender() { renderStart_ = now(); }
    void endFrame() {
        double end = now();
        frames_.push_back(end - start_);
        updates_.push_back((renderStart_ < 0 ? end : renderStart_) - start_);
    }

    // {"frames", "p50_ms", "p99_ms", "max_ms", "update_p50_ms", "update_p99_ms", "update_max_ms", "slowest"};
    // "slowest" lists the slowest frames, slowest first, each as [frame index from 0, ms, update ms], to
    // tell which frames make the p99.
    nlohmann::json summary() const;

    // The indices of the `count` slowest samples, slowest first (the earlier of equal ones first).
    static std::vector<size_t> slowest(const std::vector<double>& seconds, size_t count);

    // The sample at quantile q (0..1) by nearest rank, in milliseconds; 0 without samples.
    static double quantileMs(std::vector<double> seconds, double q);

private:
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }
    std::vector<double> frames_, updates_;
    double start_ = 0, renderStart_ = -1;
};

}  // namespace app
