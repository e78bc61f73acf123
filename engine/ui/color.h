#pragma once
#include <glm/glm.hpp>

namespace eng {

// Red, green, blue, alpha in 0..1.
using Color = glm::vec4;

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kClear{0, 0, 0, 0};

}  // namespace eng
