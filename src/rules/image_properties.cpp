#include "rules/image_properties.h"

#include <algorithm>
#include <cmath>

#include "rules/part_of_answer.h"
#include "sheet/slice169.h"

namespace crease {

namespace {
Ref<PartOfAnswer> PrepareHalf(engine::GameObject* half, int order) {
    auto* part = half->GetComponent<PartOfAnswer>();
    if (!part) part = half->AddComponent<PartOfAnswer>();
    part->order = order;
    half->SetActive(true);
    // Alpha 0 hides the half while its object stays active, until something changes its colour.
    if (auto* sprite = half->GetComponent<engine::SpriteRenderer>()) sprite->color = {1, 1, 1, 0};
    return part;
}
}  // namespace

bool ImageProperties::FarFoldShowsPicture(const engine::Image& printed,
                                          const engine::Image& finished, float W, float H,
                                          Vector2 point1, Vector2 point2, bool cutThroughPoint1) {
    if (printed.empty() || finished.empty() || W <= 0 || H <= 0) return false;
    const float D = Vector2::Distance(point1, point2);
    if (!(D > 0)) return false;
    const Vector2 u = (point2 - point1) * (1.0f / D);
    const Vector2 shift = u * D;
    auto onSheet = [&](Vector2 q) { return std::fabs(q.x) <= W && std::fabs(q.y) <= H; };
    auto uv = [&](Vector2 q) { return Vector2{(q.x + W) / (2 * W), (H - q.y) / (2 * H)}; };
    const float du = 1.0f / static_cast<float>(finished.width);
    const float dv = 1.0f / static_cast<float>(finished.height);
    constexpr float kEdge = 0.1f;
    // A share of the paper that may differ, for the pictures' resampling: the
    // screen's own samples of the same fold differ about twice as often.
    constexpr float kWrongShare = 0.005f;
    int points = 0, wrong = 0;
    // The moved part: beyond the cut on line 1 (s > 0), or short of the cut on line 2 (s < D).
    const Vector2 move = cutThroughPoint1 ? shift * -1.0f : shift;
    auto inMoved = [&](Vector2 q) {
        const float s = Vector2::Dot(q - point1, u);
        return onSheet(q) && (cutThroughPoint1 ? s > 0 : s < D);
    };
    for (float x = -W + 0.1f; x < W; x += 0.2f)
        for (float y = -H + 0.1f; y < H; y += 0.2f) {
            const Vector2 p{x, y};
            // Counted where the screen shows paper: the part that stayed, or the moved one.
            if (inMoved(p - move) || !inMoved(p)) ++points;
            const float s = Vector2::Dot(p - point1, u);
            // Only the strip's points can differ; its edges, where the
            // pictures' pixels straddle the seam, and the sheet's edge are
            // left to the eye.
            if (s < kEdge || s > D - kEdge) continue;
            // Where the fold puts this strip point, and the finished picture's point there.
            const Vector2 shown = cutThroughPoint1 ? p - shift : p + shift;
            if (std::fabs(shown.x) > W - kEdge || std::fabs(shown.y) > H - kEdge) continue;
            const Vector2 expected = cutThroughPoint1 ? p : p + shift;
            const Vector2 at = uv(p), want = uv(expected);
            const engine::Color c = printed.Sample(at.x, at.y);
            // Within the range of the finished picture's colours two pixels around.
            engine::Color lo{1, 1, 1, 1}, hi{0, 0, 0, 1};
            for (int i = -2; i <= 2; ++i)
                for (int j = -2; j <= 2; ++j) {
                    const engine::Color g = finished.Sample(want.x + i * du, want.y + j * dv);
                    lo = {std::min(lo.r, g.r), std::min(lo.g, g.g), std::min(lo.b, g.b), 1};
                    hi = {std::max(hi.r, g.r), std::max(hi.g, g.g), std::max(hi.b, g.b), 1};
                }
            auto outside = [](float v, float a, float b) { return std::max({0.0f, a - v, v - b}); };
            const float off = std::max({outside(c.r, lo.r, hi.r), outside(c.g, lo.g, hi.g),
                                        outside(c.b, lo.b, hi.b)});
            wrong += off >= 0.04f;
        }
    return points > 0 && static_cast<float>(wrong) <= kWrongShare * static_cast<float>(points);
}

void ImageProperties::MeasureFarFolds(const engine::Image& printed, const engine::Image& finished,
                                      float W, float H) {
    const Vector2 p1 = solution.point1, p2 = solution.point2;
    solution.farFoldShowsPicture[0] = FarFoldShowsPicture(printed, finished, W, H, p1, p2, true);
    solution.farFoldShowsPicture[1] = FarFoldShowsPicture(printed, finished, W, H, p1, p2, false);
}

void ImageProperties::Author() {
    if (auto* half = spriteHalfPoint1.get()) partOfAnswer1 = PrepareHalf(half, 1);
    if (auto* half = spriteHalfPoint2.get()) partOfAnswer2 = PrepareHalf(half, 2);
}

void ImageProperties::Start() {
    slice169 = gameObject().GetComponentInParent<Slice169>();
    Slice169* sheet = slice169.get();
    if (!sheet) return;
    if (auto* renderer = sheet->meshRenderer.get()) renderer->material = OriginalMaterial;
    if (auto* display = spriteDisplay.get())
        if (auto* sprite = display->GetComponent<engine::SpriteRenderer>())
            sprite->sprite = BackAnswer;
    sheet->imageProperties = this;
}

}  // namespace crease
