#pragma once
#include "engine/core/component.h"
#include "engine/services/screen.h"
#include "engine/ui/rect_transform.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace game {

// A safe area clearly taller than 16:9 (9:18 and taller): the layout's tall positions apply. The
// reference 1080x1920 and shapes close to it keep the positions they were drawn with.
bool isTallSafeArea(const eng::Screen& screen);

// Keeps the elements of a canvas at their anchored positions when the canvas takes the screen's shape:
// a local position set before the canvas was fitted would leave edge-anchored elements off their edge.
// An element with a tall position (or size) takes it while the safe area is tall, and its own again when a
// window is resized back. The size of an element without a tall size is left alone.
class ScreenFit : public eng::Component {
public:
    void keep(eng::Ref<eng::RectTransform> element, glm::vec2 anchoredPosition,
              std::optional<glm::vec2> tallPosition = std::nullopt, glm::vec2 size = glm::vec2(0.0f),
              std::optional<glm::vec2> tallSize = std::nullopt);
    void Start() override { apply(); }
    void Update() override;
    // It keeps the screen laid out, also while a panel holds the match.
    bool livesByGameClock() const override { return true; }
    void apply();

private:
    struct Kept {
        eng::Ref<eng::RectTransform> element;
        glm::vec2 anchoredPosition;
        std::optional<glm::vec2> tallPosition;
        glm::vec2 size;
        std::optional<glm::vec2> tallSize;
    };
    std::vector<Kept> kept_;
    glm::vec2 fittedSize_{-1};
};

}  // namespace game
