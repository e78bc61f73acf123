#pragma once
#include <cstdint>
#include <random>

namespace eng {

// The game's one source of randomness. Seedable so tests and automation replay exactly.
class Random {
public:
    explicit Random(uint64_t seed = std::random_device{}()) : engine_(seed) {}
    void reseed(uint64_t seed) { engine_.seed(seed); }

    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
    }
    // A uniform decimal in [0, 1).
    float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_); }

private:
    std::mt19937_64 engine_;
};

}  // namespace eng
