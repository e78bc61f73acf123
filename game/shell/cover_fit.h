#pragma once
#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace game {

// Grows a full-page picture to cover its parent whatever the screen's shape, keeping the picture's
// proportions: the overflow is cut off at the edges instead of the picture being stretched.
class CoverFit : public eng::Component {
public:
    glm::vec2 pictureSize{1080, 1920};  // the proportions to keep

    void OnEnable() override { apply(); }
    void Update() override { apply(); }
    // It keeps the screen laid out, also while a panel holds the match.
    bool livesByGameClock() const override { return true; }
    void apply();

    // The smallest size of `picture`'s proportions that covers `area`.
    static glm::vec2 covering(glm::vec2 picture, glm::vec2 area);
};

}  // namespace game
