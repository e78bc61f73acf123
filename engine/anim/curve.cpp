/*
 * Evaluates curves of time-ordered keys with cubic Hermite segments, and builds the two common
 * shapes by choosing tangents.
 */
#include "engine/anim/curve.h"

#include <cstddef>

namespace eng {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Tangents equal to the chord's slope make the cubic a straight line.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

// EaseInOut() with its defaults gives 3 * 0.0625 - 2 * 0.015625 = 0.15625 at 0.25.
float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Time now lies strictly between the first and last keys, so the scan stops within the list.
    std::size_t i = 1;
    while (keys_[i].time < time) ++i;
    const CurveKey& a = keys_[i - 1];
    const CurveKey& b = keys_[i];
    float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    float t = (time - a.time) / span;
    float t2 = t * t, t3 = t2 * t;
    // Cubic Hermite with tangents scaled to the segment.
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent + (-2 * t3 + 3 * t2) * b.value +
           (t3 - t2) * span * b.inTangent;
}

}  // namespace eng
