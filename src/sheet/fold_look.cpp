#include "sheet/fold_look.h"

#include <algorithm>
#include <cmath>

#include "paper/cut_cases.h"

namespace crease {

namespace {

using engine::Color;
using engine::Vector2;

constexpr float kCreaseShade = 0.72f;  // brightness of the back right at the crease
// The shadow falls down and to the right, as from a light above the top left,
// up to this far (world units) once the part is lifted a whole unit.
constexpr Vector2 kShadowOffset{0.28f, -0.4f};
constexpr float kShadowAlpha = 0.35f;  // at the moving part's edge, fading to 0

Color Grey(float brightness) {
    return {brightness, brightness, brightness, 1};
}

bool Folding(const paper::Sheet& s) {
    return s.isChoosePart && s.vertices.size() == 16 && s.verticesOriginal.size() == 16 &&
           static_cast<int>(s.casePos) >= 0 &&
           static_cast<int>(s.casePos) < paper::cut::kCaseCount && s.diffP.magnitude() > 1e-4f;
}

}  // namespace

std::vector<Color> FoldShading(const paper::Sheet& s) {
    std::vector<Color> colours(s.vertices.size(), Color::White());
    if (!Folding(s)) return colours;
    // The crease is the cut moved half the fold along u; the back strip runs
    // from it to the moving part's cut edge, half the fold further.
    const Vector2 u{s.moveDirection.x, s.moveDirection.y};
    const Vector2 cut{s.verticesOriginal[4].x, s.verticesOriginal[4].y};
    const float half = std::fabs(s.magDiffP) / 2;
    for (size_t k = 8; k < 16; ++k) {
        const Vector2 v{s.vertices[k].x, s.vertices[k].y};
        const float fromCrease = std::fabs(Vector2::Dot(v - cut, u) - s.magDiffP / 2);
        const float t = std::clamp(fromCrease / half, 0.0f, 1.0f);
        colours[k] = Grey(kCreaseShade + (1 - kCreaseShade) * t);
    }
    return colours;
}

std::optional<FoldShadow> ShadowOf(const paper::Sheet& s) {
    if (!Folding(s)) return std::nullopt;
    // The moving part's outline as it lies now.
    const paper::cut::CutCase& c = paper::cut::kCutCases[static_cast<size_t>(s.casePos)];
    const paper::cut::IndexList& ring = s.isChooseSmallPart ? c.smallPart : c.bigPart;
    std::vector<Vector2> outline;
    for (int i = 0; i < ring.count; ++i) {
        const engine::Vector3& v = s.vertices[static_cast<size_t>(ring.v[static_cast<size_t>(i)])];
        outline.emplace_back(v.x, v.y);
    }
    float twiceArea = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        twiceArea += a.x * b.y - a.y * b.x;
    }
    if (std::fabs(twiceArea) < 1e-6f) return std::nullopt;
    const float lift = std::min(1.0f, s.diffP.magnitude());
    const Vector2 offset = kShadowOffset * lift;
    // The part is convex: the shadow outside it is swept by the edges that
    // face the offset, each a quad fading from the edge outward.
    FoldShadow shadow;
    const Color dark{0, 0, 0, kShadowAlpha}, clear{0, 0, 0, 0};
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const Vector2 e = b - a;
        // Outward normal, for either winding.
        const Vector2 n = twiceArea > 0 ? Vector2{e.y, -e.x} : Vector2{-e.y, e.x};
        if (Vector2::Dot(n, offset) <= 0) continue;
        const int base = static_cast<int>(shadow.points.size());
        for (const Vector2 p : {a, b, b + offset, a + offset})
            shadow.points.push_back({p.x, p.y, 0});
        shadow.colours.insert(shadow.colours.end(), {dark, dark, clear, clear});
        shadow.triangles.insert(shadow.triangles.end(),
                                {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return shadow;
}

}  // namespace crease
