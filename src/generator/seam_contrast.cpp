#include "generator/seam_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace generator {

namespace {

// A fixed sequence of sample points, the same for every picture.
struct Halton {
    static float At(int index, int base) {
        float f = 1, r = 0;
        for (int i = index; i > 0; i /= base) {
            f /= static_cast<float>(base);
            r += f * static_cast<float>(i % base);
        }
        return r;
    }
};

// A colour step a player sees at a glance (0..255, mean of the channels).
constexpr float kVisibleStep = 16.0f;
// Even a plain picture has this share of edges, so that a flat picture does
// not make any seam look strong.
constexpr double kLeastEdgeShare = 0.02;

}  // namespace

float SeamContrast(const Pixels& printed, SheetSize s, const Definition& d) {
    if (printed.empty()) return 0;
    const Vector2 u = AnswerNormal(d);
    const Vector2 along{-u.y, u.x};
    // Two pixels either side of a seam.
    const float eps = 2.0f * (2 * s.W) / static_cast<float>(printed.width);
    const float inset = 0.3f;
    auto onSheet = [&](Vector2 q) {
        return std::fabs(q.x) <= s.W - inset && std::fabs(q.y) <= s.H - inset;
    };
    auto step = [&](Vector2 p) {
        float a[4], b[4];
        const Vector2 lo = p - u * eps, hi = p + u * eps;
        SampleBilinear(printed, (lo.x + s.W) / (2 * s.W), (s.H - lo.y) / (2 * s.H), a);
        SampleBilinear(printed, (hi.x + s.W) / (2 * s.W), (s.H - hi.y) / (2 * s.H), b);
        return (std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2])) / 3;
    };
    // The stronger of the two seams counts: one seam that shows gives the
    // strip away (the repeated and the mirrored band each join the picture
    // smoothly at one of their seams).
    double seam = 0;
    const float reach = std::sqrt(s.W * s.W + s.H * s.H);
    for (const Vector2 origin : {d.point1, AnswerPoint2(d)}) {
        int visible = 0, count = 0;
        for (float t = -reach; t <= reach; t += 0.2f) {
            const Vector2 p = origin + along * t;
            if (!onSheet(p - u * eps) || !onSheet(p + u * eps)) continue;
            visible += step(p) >= kVisibleStep;
            ++count;
        }
        if (count > 0) seam = std::max(seam, static_cast<double>(visible) / count);
    }
    double rest = 0;
    int restCount = 0;
    for (int i = 1; i <= 256; ++i) {
        const Vector2 p{(Halton::At(i, 2) * 2 - 1) * s.W, (Halton::At(i, 3) * 2 - 1) * s.H};
        const float across = AcrossLine1(d, p);
        if (std::fabs(across) < 3 * eps || std::fabs(across - d.distance) < 3 * eps) continue;
        if (!onSheet(p - u * eps) || !onSheet(p + u * eps)) continue;
        rest += step(p) >= kVisibleStep;
        ++restCount;
    }
    const double seamShare = seam;
    const double restShare = restCount == 0 ? 0 : rest / restCount;
    return static_cast<float>(seamShare / std::max(restShare, kLeastEdgeShare));
}

}  // namespace generator
