#include "generator/proof.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "paper/answer.h"
#include "paper/cut.h"
#include "paper/drag.h"
#include "paper/plane.h"
#include "paper/sheet.h"

namespace generator {

namespace {

using geometry::Vector3;

paper::Sheet UncutSheet(SheetSize size) {
    paper::Sheet s;
    s.widthRatio = size.W;
    s.heightRatio = size.H;
    paper::SetCorners(s);
    s.vertices = {s.peak0, s.peak1, s.peak2, s.peak3};
    for (const Vector3& v : s.vertices) s.uvs.push_back(paper::UvOf(s, v));
    s.triagles = {0, 1, 2, 2, 1, 3};
    return s;
}

paper::Pointer Press(Vector3 at, bool down, bool held, bool up) {
    return {at, down, held, up};
}

// The centroid of the sheet's part beyond `limit` across line 1 (below it
// when `below`): a grip that lies inside the part the player drags.
Vector2 PartCentre(const Definition& d, SheetSize s, float limit, bool below) {
    const Vector2 rect[4] = {{-s.W, -s.H}, {s.W, -s.H}, {s.W, s.H}, {-s.W, s.H}};
    auto beyond = [&](Vector2 p) {
        const float t = AcrossLine1(d, p) - limit;
        return below ? t : -t;
    };
    std::vector<Vector2> poly;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = rect[i], b = rect[(i + 1) % 4];
        const float da = beyond(a), db = beyond(b);
        if (da <= 0) poly.push_back(a);
        if ((da <= 0) != (db <= 0)) poly.push_back(a + (b - a) * (da / (da - db)));
    }
    Vector2 c;
    for (const Vector2& p : poly) c += p;
    return poly.empty() ? c : c / static_cast<float>(poly.size());
}

}  // namespace

FoldProof PlayAlongLine(const Definition& d, SheetSize size, int line) {
    FoldProof out;
    paper::Sheet s = UncutSheet(size);
    paper::AnswerLines lines;
    lines.point1 = d.point1;
    lines.point2 = AnswerPoint2(d);
    lines.angle = d.angle;
    paper::AnswerLine(s, lines.point1, lines.angle, lines.line1Start, lines.line1End);
    paper::AnswerLine(s, lines.point2, lines.angle, lines.line2Start, lines.line2End);
    const Vector2 u = AnswerNormal(d);
    const Vector3 from = line == 1 ? lines.line1Start : lines.line2Start;
    const Vector3 to = line == 1 ? lines.line1End : lines.line2End;
    // Drawn inside the sheet, a little off the line and not quite along it,
    // as a player's finger draws it: the snap must put it on the line.
    const Vector3 off{u.x * 0.1f, u.y * 0.1f, 0};
    const Vector3 a = from + (to - from) * 0.2f + off;
    const Vector3 b = from + (to - from) * 0.8f - off * 0.5f;
    constexpr int kSteps = 8;
    paper::DrawCut(s, Press(a, true, true, false), std::nullopt);
    for (int i = 1; i <= kSteps; ++i)
        paper::DrawCut(s, Press(a + (b - a) * (static_cast<float>(i) / kSteps), false, true, false),
                       std::nullopt);
    if (!paper::DrawCut(s, Press(b, false, false, true), std::nullopt).confirmed) return out;
    if (!paper::SnapCut(s, lines).snapped) return out;
    paper::SplitAlongCut(s);
    paper::RememberConfirmedCut(s);
    s.moveDirection = paper::FoldDirection(s);

    paper::Answer answer;
    answer.point1 = lines.point1;
    answer.point2 = lines.point2;
    bool following = false;
    const Vector2 centre = line == 1 ? PartCentre(d, size, 0, true)
                                     : PartCentre(d, size, d.distance, false);
    const Vector3 grip{centre.x, centre.y, 0};
    const Vector2 by2 = (line == 1 ? u : -u) * d.distance;
    const Vector3 by{by2.x, by2.y, 0};
    constexpr int kDragSteps = 20;
    paper::Drag(s, Press(grip, true, true, false));
    paper::FollowFold(answer, s, following);
    for (int i = 1; i <= kDragSteps; ++i) {
        paper::Drag(s, Press(grip + by * (static_cast<float>(i) / kDragSteps), false, true, false));
        paper::FollowFold(answer, s, following);
    }
    paper::Drag(s, Press(grip + by, false, false, true));
    out.won = paper::FollowFold(answer, s, following).solved;
    out.moved = s.VectorMove;
    return out;
}

float ShownShare(const Pixels& finished, const Pixels& printed, SheetSize s, const Definition& d,
                 int line, Vector2 moved, float step, float tolerance) {
    const Vector2 u = AnswerNormal(d);
    auto onSheet = [&](Vector2 q) { return std::fabs(q.x) <= s.W && std::fabs(q.y) <= s.H; };
    auto sample = [&](const Pixels& p, Vector2 q, float out[4]) {
        SampleBilinear(p, (q.x + s.W) / (2 * s.W), (s.H - q.y) / (2 * s.H), out);
    };
    // Along line 2 the part beyond it comes back by D: the picture then lies
    // D u short of the sheet, as the finished picture shifted by D u.
    const Vector2 shift = line == 1 ? Vector2{} : u * d.distance;
    const float edge = 2.0f * (2 * s.W) / static_cast<float>(std::max(1, printed.width));
    const float backCorner = 2 * edge;
    int compared = 0, matched = 0;
    for (float x = -s.W + step / 2; x < s.W; x += step)
        for (float y = -s.H + step / 2; y < s.H; y += step) {
            const Vector2 p{x, y};
            const float across = AcrossLine1(d, p);
            // Which paper lies on top at p, and where that paper was printed.
            // Within two pixels of a cut edge the picture's filtering blends
            // both sides of the edge: those points are not compared.
            Vector2 from;
            const Vector2 back = p - moved;
            const float backAcross = AcrossLine1(d, back);
            if (line == 1) {
                if (onSheet(back) && backAcross < 0) {
                    if (backAcross > -edge) continue;
                    from = back;  // the folded part
                } else if (across > d.distance + edge) {
                    from = p;  // the part that stays
                } else {
                    continue;  // the strip under the fold's edge, or bare table
                }
            } else {
                if (onSheet(back) && backAcross > d.distance) {
                    if (backAcross < d.distance + edge) continue;
                    from = back;
                } else if (across < -edge) {
                    from = p;
                } else {
                    continue;
                }
            }
            // The printed picture's bottom-left corner pixels are the paper's
            // back, which the folded strip shows.
            if (from.x < -s.W + backCorner && from.y < -s.H + backCorner) continue;
            float seen[4];
            sample(printed, from, seen);
            // The printed picture is itself resampled from the finished one
            // (and read as the game's sheet reads it, the first and last
            // pixels at the edges): it matches when it lies within the range
            // of the finished picture's pixels around the point, as the
            // game's own level tests compare.
            const Vector2 q = p + shift;
            const int cx = static_cast<int>(
                std::lround((q.x + s.W) / (2 * s.W) * static_cast<float>(finished.width - 1)));
            const int cy = static_cast<int>(
                std::lround((s.H - q.y) / (2 * s.H) * static_cast<float>(finished.height - 1)));
            float lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
            for (int py = std::max(0, cy - 2); py <= std::min(finished.height - 1, cy + 2); ++py)
                for (int px = std::max(0, cx - 2); px <= std::min(finished.width - 1, cx + 2); ++px)
                    for (int k = 0; k < 3; ++k) {
                        lo[k] = std::min(lo[k], static_cast<float>(finished.At(px, py)[k]));
                        hi[k] = std::max(hi[k], static_cast<float>(finished.At(px, py)[k]));
                    }
            ++compared;
            bool same = true;
            for (int k = 0; k < 3; ++k)
                same = same && seen[k] >= lo[k] - tolerance && seen[k] <= hi[k] + tolerance;
            matched += same;
        }
    return compared == 0 ? 0.0f : static_cast<float>(matched) / static_cast<float>(compared);
}

}  // namespace generator
