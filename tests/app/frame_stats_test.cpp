#include "app/frame_stats.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(FrameStats, QuantilesAreNearestRankOfTheSamples) {
    struct Case {
        std::vector<double> seconds;
        double q, ms;
    } cases[] = {
        {{}, 0.5, 0.0},
        {{0.004}, 0.99, 4.0},
        {{0.002, 0.001}, 0.5, 1.0},        // the lower middle, not the upper one
        {{0.003, 0.001, 0.002}, 0.5, 2.0},
        {{0.001, 0.002, 0.003, 0.004}, 1.0, 4.0},
        {{0.001, 0.002, 0.003, 0.004}, 0.0, 1.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(FrameStats::quantileMs(c.seconds, c.q), c.ms) << "q " << c.q;

    std::vector<double> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(i * 0.001);
    EXPECT_DOUBLE_EQ(FrameStats::quantileMs(hundred, 0.99), 99.0);  // one frame in a hundred is slower
}

TEST(FrameStats, SlowestAreTheLongestSamplesSlowestFirst) {
    struct Case {
        std::vector<double> seconds;
        size_t count;
        std::vector<size_t> indices;
    } cases[] = {
        {{}, 3, {}},
        {{0.001, 0.005, 0.002, 0.004}, 2, {1, 3}},
        {{0.001, 0.002}, 5, {1, 0}},               // fewer samples than asked for
        {{0.003, 0.001, 0.003, 0.003}, 2, {0, 2}},  // equal ones in frame order
    };
    for (const Case& c : cases) EXPECT_EQ(FrameStats::slowest(c.seconds, c.count), c.indices);
}

}  // namespace
}  // namespace app
