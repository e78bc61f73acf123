#pragma once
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

    float value() const { return value_; }
    void setValue(float v);
    float normalizedValue() const;
    void Awake() override { setValue(value_); }

private:
    void place();
    float value_ = 0;
};

}  // namespace eng
