#include "paper/answer.h"

#include "paper/cut.h"

namespace paper {

void MeasureToCut(Answer& a, const Sheet& s) {
    a.disP1toLine = DistanceToLine(a.point1, s.point1, s.point2);
    a.disP2toLine = DistanceToLine(a.point2, s.point1, s.point2);
}

namespace {
// Which side of the cut a point lies on (the sign of the cross product).
float SideOfCut(const Sheet& s, Vector2 p) {
    const Vector2 a{s.point1.x, s.point1.y}, b{s.point2.x, s.point2.y};
    const Vector2 d = b - a, q = p - a;
    return d.x * q.y - d.y * q.x;
}
}  // namespace

bool DraggedPartCarriesPoint1(const Answer& a, const Sheet& s) {
    const bool nearIs1 = CutNearPoint1(a);
    const std::vector<Vector3>& part = s.isChooseSmallPart ? s.smallPartVertices : s.bigPartVerteces;
    if (part.empty()) return nearIs1;
    // The part's vertex average lies inside it, off the cut.
    Vector2 centre{0, 0};
    for (const Vector3& v : part) centre = centre + Vector2{v.x, v.y};
    centre = centre * (1.0f / static_cast<float>(part.size()));
    const float partSide = SideOfCut(s, centre);
    const float farSide = SideOfCut(s, nearIs1 ? a.point2 : a.point1);
    const bool farOnDragged = (partSide > 0 && farSide > 0) || (partSide < 0 && farSide < 0);
    return farOnDragged ? !nearIs1 : nearIs1;
}

Followed FollowFold(Answer& a, const Sheet& s, bool& following) {
    Followed out;
    if (!s.isChoosePart) {
        following = false;
        return out;
    }
    if (!following) {
        following = true;
        out.began = true;
        MeasureToCut(a, s);
        a.movesPoint1 = DraggedPartCarriesPoint1(a, s);
        a.oldPosPointMove = a.movesPoint1 ? a.point1 : a.point2;
    }
    const Vector2 moved = a.oldPosPointMove + s.VectorMove;
    if (a.movesPoint1)
        a.point1 = moved;
    else
        a.point2 = moved;
    if (!s.isMoving) out.solved = Solved(a);
    return out;
}

bool Solved(const Answer& a) {
    const bool onLine = a.disP1toLine <= kWinDistance || a.disP2toLine <= kWinDistance;
    const bool pointsMeet = Vector2::Distance(a.point1, a.point2) <= kWinDistance;
    // Carrying the point on the cut is the fold the level was made for; the
    // far point's fold shows the strip where the seam should be, unless the
    // strip is what the picture has there.
    const bool nearIs1 = CutNearPoint1(a);
    const bool picture = a.movesPoint1 == nearIs1 || a.farFoldShowsPicture[nearIs1 ? 0 : 1];
    return onLine && pointsMeet && picture;
}

bool TapHalf(Taps& t, int half) {
    (half == 1 ? t.hitPart1 : t.hitPart2) = true;
    const bool other = half == 1 ? t.hitPart2 : t.hitPart1;
    if (other) t.part2First = half == 1;
    return other;
}

void TapMiss(Taps& t) {
    t.hitPart1 = false;
    t.hitPart2 = false;
}

}  // namespace paper
