#pragma once
#include <cstdint>
#include <random>
#include <sstream>
#include <string>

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

    // The whole state of the source as text, and back: a source given a stored state draws on exactly as
    // the one it was taken from. setState leaves the source as it was and returns false for text that is
    // not such a state.
    std::string state() const {
        std::ostringstream out;
        out << engine_;
        return out.str();
    }
    bool setState(const std::string& text) {
        std::istringstream in(text);
        std::mt19937_64 restored;
        in >> restored;
        if (in.fail()) return false;
        in >> std::ws;
        if (!in.eof()) return false;
        engine_ = restored;
        return true;
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace eng
