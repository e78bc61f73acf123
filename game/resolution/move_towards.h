#pragma once
#include <glm/glm.hpp>

namespace game {

// Steps `from` in a straight line toward `to` by at most `maxStep`, landing exactly on it when closer.
inline glm::vec3 moveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    if (length <= maxStep || length == 0.0f) return to;
    return from + d / length * maxStep;
}

}  // namespace game
