#pragma once
#include "engine/ui/graphic.h"
#include "engine/ui/material.h"

#include <string>

namespace eng {

// A picture: a content path of an SVG (rasterised at the drawn size), shown over the element's rectangle
// and tinted by `color`. An empty sprite draws a plain rectangle of `color`.
class Image : public Graphic {
public:
    std::string sprite;
    MaterialRef material;  // optional
    bool preserveAspect = false;
    // Fill: 0..1 of the rectangle drawn from the left (bars and sliders).
    float fillAmount = 1.0f;
    // When set, the image is drawn everywhere except inside this element's rectangle (a dark layer with
    // a window in it).
    Ref<RectTransform> cutout;
    // The window's corners are rounded by this radius and its edge fades in over `cutoutFeather` outside
    // it, both in the window's own units; zero for both keeps a plain rectangular hole.
    float cutoutRadius = 0.0f;
    float cutoutFeather = 0.0f;
};

}  // namespace eng
