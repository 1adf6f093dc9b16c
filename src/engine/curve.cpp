/*
 * Builds two-key curves and samples them, holding the end values outside the keys. Evaluate takes
 * the first segment whose end is not before `t`, so the keys must be in ascending time.
 */
#include "engine/curve.h"

#include <cstddef>

namespace engine {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so they get a flat slope. Linear(0, 0, 2, 6) has slope 3
    // and evaluates to 3 at t = 1.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    for (std::size_t i = 0; i + 1 < keys_.size(); ++i) {
        const Keyframe& a = keys_[i];
        const Keyframe& b = keys_[i + 1];
        if (t > b.time) continue;
        const float dt = b.time - a.time;
        if (dt <= 0) return b.value;
        const float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
        const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
        const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
        // Tangents are per unit of time; `dt` rescales them to the segment's 0 to 1 range.
        return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
    }
    return keys_.back().value;
}

}  // namespace engine
