#pragma once
#include "engine/core/event.h"
#include "engine/ui/rect_transform.h"

namespace eng {

// A bar between minValue and maxValue. Its fill child's right anchor and its handle child's anchors
// follow the normalised value. Setting `value` clamps it (and rounds it in whole-number mode).
class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // Raised with the new value each time setValue places the bar, in the same step: a number shown
    // beside the bar that listens is never a frame behind it.
    Event<float> valueChanged;

    float value() const { return value_; }
    void setValue(float v);
    float normalizedValue() const;
    void Awake() override { setValue(value_); }

private:
    void place();
    float value_ = 0;
};

}  // namespace eng
