#pragma once
#include "engine/ui/color.h"
#include "engine/ui/rect_transform.h"

namespace eng {

// Something drawn on a canvas: images and texts. Draws in hierarchy order, later siblings on top.
class Graphic : public Component {
public:
    Color color = kWhite;
    bool raycastTarget = true;  // catches pointer input

    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
};

}  // namespace eng
