#include "game/rules/hand_ages.h"

#include <cstddef>

namespace game {

std::array<int, 2> takeOldestTwo(std::array<int, 6>& ages) {
    const auto oldest = [&](int skip) {
        int best = -1;
        for (int i = 0; i < 6; ++i)
            if (i != skip && (best < 0 || ages[static_cast<std::size_t>(i)] > ages[static_cast<std::size_t>(best)])) best = i;
        return best;
    };
    // Two distinct slots even when the oldest age is 0: a hand of fresh cards still loses two.
    const int first = oldest(-1);
    const int second = oldest(first);
    ages[static_cast<std::size_t>(first)] = 0;
    ages[static_cast<std::size_t>(second)] = 0;
    return {first, second};
}

}  // namespace game
