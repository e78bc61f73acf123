/*
 * Clamps a bar's value, then moves its fill and handle by changing their horizontal anchors,
 * keeping the vertical ones.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Slider::setValue(float v) {
    float high = std::max(minValue, maxValue);
    v = std::clamp(v, minValue, high);
    if (wholeNumbers) v = std::round(v);
    value_ = v;
    place();
    // Raised after the bar is placed, and even when the value is the same as before.
    valueChanged.raise(v);
}

float Slider::normalizedValue() const {
    // An empty or reversed range counts as 0, which also avoids dividing by zero.
    if (maxValue <= minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::place() {
    float n = normalizedValue();
    if (auto* fill = fillRect.get()) fill->setAnchors({0.0f, fill->anchorMin.y}, {n, fill->anchorMax.y});
    if (auto* handle = handleRect.get()) handle->setAnchors({n, handle->anchorMin.y}, {n, handle->anchorMax.y});
}

}  // namespace eng
