#pragma once
#include <nlohmann/json.hpp>

#include <ctime>
#include <vector>

namespace app {

// CPU time of each frame (update and render; time spent waiting for the frame cap is not CPU time).
class FrameStats {
public:
    class Scope {
    public:
        explicit Scope(FrameStats& stats) : stats_(stats), start_(now()) {}
        ~Scope() { stats_.samples_.push_back(now() - start_); }

    private:
        FrameStats& stats_;
        double start_;
    };

    // {"frames", "p50_ms", "p99_ms", "max_ms"}
    nlohmann::json summary() const;

private:
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }
    std::vector<double> samples_;
};

}  // namespace app
