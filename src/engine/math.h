// Vectors (geometry/vector.h), colours and the angle conventions the sheet
// geometry relies on.
#pragma once

#include <cmath>
#include <limits>

#include "geometry/vector.h"

namespace engine {

using geometry::Vector2;
using geometry::Vector3;

// Defaults to opaque white, which leaves a colour multiplied by it unchanged.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Channels run from 0 to 255 but alpha from 0 to 1: FromRGB(255, 51, 0) gives {1, 0.2, 0, 1}.
    static constexpr Color FromRGB(int r, int g, int b, float a = 1.0f) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a};
    }
    // t is not clamped, so values outside 0 to 1 extrapolate; a channel going from 0.2 to 0.6 is
    // 0.4 at t = 0.5.
    static Color Lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
};

using geometry::kDeg2Rad;
using geometry::kPi;
using geometry::kRad2Deg;

using geometry::Angle;
using geometry::IsFinite;
using geometry::SignedAngle;

}  // namespace engine
