#pragma once
// The tutorial's window: the mask object frames the element in focus while its first child, the dark
// layer, stays where the canvas is and covers the whole screen.
#include "engine/core/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <glm/glm.hpp>

#include <optional>

namespace game {

class MaskSetter : public eng::Component {
public:
    eng::Ref<eng::RectTransform> child;      // the dark layer
    eng::Ref<eng::Canvas> canv;              // the nearest canvas above the mask
    eng::Ref<eng::RectTransform> maskImage;  // the window

    // Set up at once, so a panel can place the window before the first frame, and again at the start,
    // when the canvas has the screen's size.
    void Awake() override { setUp(); }
    void Start() override { setUp(); }
    // Moves the window to the world position `pos`, resized when `Size` is given; the layer stays put.
    void setpos(glm::vec3 pos, std::optional<glm::vec2> Size = std::nullopt);

private:
    void setUp();
};

}  // namespace game
