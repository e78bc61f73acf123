#pragma once
#include <vector>

namespace eng {

// An easing curve over 0..1: keys of (time, value) joined by smooth (cubic Hermite, flat tangents unless
// given) segments. Curve data comes from content.
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {}
    static AnimationCurve Linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    static AnimationCurve EaseInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);

    // Value at `time`; before the first key the first value, after the last the last.
    float Evaluate(float time) const;
    const std::vector<CurveKey>& keys() const { return keys_; }

private:
    std::vector<CurveKey> keys_;
};

}  // namespace eng
