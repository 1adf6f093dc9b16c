// How a fold reads as paper: the back of the folded strip darkens toward the
// crease, and the moving part, lifted off the sheet, casts a soft shadow.
#include <algorithm>
#include <cmath>
#include <vector>

#include "paper/cut_cases.h"
#include "sheet/slice169.h"

namespace crease {

namespace {

constexpr float kCreaseShade = 0.72f;  // brightness of the back right at the crease
// The shadow falls down and to the right, as from a light above the top left,
// up to this far (world units) once the part is lifted a whole unit.
constexpr Vector2 kShadowOffset{0.28f, -0.4f};
constexpr float kShadowAlpha = 0.35f;  // at the moving part's edge, fading to 0

engine::Color Grey(float brightness) {
    return {brightness, brightness, brightness, 1};
}

bool Folding(const Slice169& s) {
    return s.isChoosePart && s.vertices.size() == 16 && s.verticesOriginal.size() == 16 &&
           static_cast<int>(s.casePos) >= 0 &&
           static_cast<int>(s.casePos) < paper::cut::kCaseCount && s.diffP.magnitude() > 1e-4f;
}

}  // namespace

std::vector<engine::Color> Slice169::FoldShading() const {
    std::vector<engine::Color> colours(vertices.size(), engine::Color::White());
    if (!Folding(*this)) return colours;
    // The crease is the cut moved half the fold along u; the back strip runs
    // from it to the moving part's cut edge, half the fold further.
    const Vector2 u{moveDirection.x, moveDirection.y};
    const Vector2 cut{verticesOriginal[4].x, verticesOriginal[4].y};
    const float half = std::fabs(magDiffP) / 2;
    for (size_t k = 8; k < 16; ++k) {
        const Vector2 v{vertices[k].x, vertices[k].y};
        const float fromCrease = std::fabs(Vector2::Dot(v - cut, u) - magDiffP / 2);
        const float t = std::clamp(fromCrease / half, 0.0f, 1.0f);
        colours[k] = Grey(kCreaseShade + (1 - kCreaseShade) * t);
    }
    return colours;
}

void Slice169::ClearFoldShadow() {
    if (auto* filter = foldShadow.get()) filter->mesh.Clear();
}

void Slice169::UpdateFoldShadow() {
    engine::MeshFilter* filter = foldShadow.get();
    if (!filter) return;
    engine::Mesh& m = filter->mesh;
    m.Clear();
    // Once won, the part lies in its place: no lift, no shadow.
    if (!Folding(*this) || LevelWon()) return;
    // The moving part's outline as it lies now.
    const paper::cut::CutCase& c = paper::cut::kCutCases[static_cast<size_t>(casePos)];
    const paper::cut::IndexList& ring = isChooseSmallPart ? c.smallPart : c.bigPart;
    std::vector<Vector2> outline;
    for (int i = 0; i < ring.count; ++i) {
        const Vector3& v = vertices[static_cast<size_t>(ring.v[static_cast<size_t>(i)])];
        outline.emplace_back(v.x, v.y);
    }
    float twiceArea = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        twiceArea += a.x * b.y - a.y * b.x;
    }
    if (std::fabs(twiceArea) < 1e-6f) return;
    const float lift = std::min(1.0f, diffP.magnitude());
    const Vector2 offset = kShadowOffset * lift;
    // The part is convex: the shadow outside it is swept by the edges that
    // face the offset, each a quad fading from the edge outward.
    std::vector<Vector3> points;
    std::vector<int> triangles;
    std::vector<engine::Color> colours;
    const engine::Color dark{0, 0, 0, kShadowAlpha}, clear{0, 0, 0, 0};
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const Vector2 e = b - a;
        // Outward normal, for either winding.
        const Vector2 n = twiceArea > 0 ? Vector2{e.y, -e.x} : Vector2{-e.y, e.x};
        if (Vector2::Dot(n, offset) <= 0) continue;
        const int base = static_cast<int>(points.size());
        for (const Vector2 p : {a, b, b + offset, a + offset}) points.push_back({p.x, p.y, 0});
        colours.insert(colours.end(), {dark, dark, clear, clear});
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m.SetVertices(points);
    m.SetTriangles(triangles);
    m.SetColors(colours);
}

}  // namespace crease
