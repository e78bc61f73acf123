#pragma once
#include <array>

namespace game {

// The two slots holding the oldest cards of a hand, oldest first; among equal ages the lower slot comes
// first. Their ages are set to 0.
std::array<int, 2> takeOldestTwo(std::array<int, 6>& ages);

}  // namespace game
