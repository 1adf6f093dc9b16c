// An animation curve: keyframes joined by cubic Hermite segments.
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
    // Tangents are slopes, value per unit of time: Evaluate leaves a key along outTangent and
    // reaches the next along its inTangent.
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class AnimationCurve {
  public:
    AnimationCurve() : AnimationCurve(Linear(0, 0, 1, 1)) {}
    // Keys are stored as given, unsorted; an empty vector evaluates to 0 everywhere.
    explicit AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {}
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    float Evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return keys_; }

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
