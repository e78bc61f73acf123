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

    void Start() override;
    // Moves the window to the world position `pos`, resized when `Size` is given; the layer stays put.
    void setpos(glm::vec3 pos, std::optional<glm::vec2> Size = std::nullopt);
};

}  // namespace game
