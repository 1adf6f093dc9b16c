/*
 * Checks the player's fold or taps against the level's answer. FollowFold runs once a frame: it
 * chooses the carried point when a fold begins, moves it with the sheet, and asks Solved only
 * while the sheet is not moving.
 */
#include "paper/answer.h"

#include "paper/cut.h"

namespace paper {

void MeasureToCut(Answer& a, const Sheet& s) {
    a.disP1toLine = DistanceToLine(a.point1, s.point1, s.point2);
    a.disP2toLine = DistanceToLine(a.point2, s.point1, s.point2);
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
        // Must come before CarriesPoint1, which compares these distances; they then stay fixed, so
        // the choice holds for the whole fold.
        MeasureToCut(a, s);
        a.oldPosPointMove = CarriesPoint1(a) ? a.point1 : a.point2;
    }
    // Added to the starting position, not the last one: from (2, 0), a VectorMove of (3, 1) gives
    // (5, 1) however many frames pass.
    const Vector2 moved = a.oldPosPointMove + s.VectorMove;
    if (CarriesPoint1(a))
        a.point1 = moved;
    else
        a.point2 = moved;
    if (!s.isMoving) out.solved = Solved(a);
    return out;
}

bool Solved(const Answer& a) {
    const bool onLine = a.disP1toLine <= kWinDistance || a.disP2toLine <= kWinDistance;
    const bool pointsMeet = Vector2::Distance(a.point1, a.point2) <= kWinDistance;
    return onLine && pointsMeet;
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
