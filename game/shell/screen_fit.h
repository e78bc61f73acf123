#pragma once
#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

// Keeps the elements of a canvas at their anchored positions when the canvas takes the screen's shape:
// a local position set before the canvas was fitted would leave edge-anchored elements off their edge.
class ScreenFit : public eng::Component {
public:
    void keep(eng::Ref<eng::RectTransform> element, glm::vec2 anchoredPosition);
    void Start() override { apply(); }
    void Update() override;
    // It keeps the screen laid out, also while a panel holds the match.
    bool livesByGameClock() const override { return true; }
    void apply();

private:
    struct Kept {
        eng::Ref<eng::RectTransform> element;
        glm::vec2 anchoredPosition;
    };
    std::vector<Kept> kept_;
    glm::vec2 fittedSize_{-1};
};

}  // namespace game
