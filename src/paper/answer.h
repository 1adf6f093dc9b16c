// The answer checks: slice mode's (the cut lies on an answer line and the
// fold carries one answer point onto the other) and tap mode's (both answer
// halves tapped).
#pragma once

#include "paper/sheet.h"

namespace paper {

// A level's answer as the check follows it: the two answer points (the one
// the dragged part carries moves with it) and their distances to the cut.
struct Answer {
    Vector2 point1, point2;
    float disP1toLine = 0, disP2toLine = 0;
    Vector2 oldPosPointMove;  // where the carried point was when the fold began
    bool movesPoint1 = true;  // the dragged part carries answer point 1
    // Whether a fold that carries the far answer point (the part holding it
    // dragged back across a cut on the near point's line) leaves the finished
    // picture on screen; index 0 for a cut on the line through point 1. It
    // does only where the inserted strip shows what the fold puts there.
    bool farFoldShowsPicture[2] = {false, false};
};

// Within this distance a point lies on the cut, and two points meet.
inline constexpr float kWinDistance = 1.0f;

// The cut lies on the line through point 1 rather than point 2 (ties: point 1).
inline bool CutNearPoint1(const Answer& a) {
    return a.disP1toLine <= a.disP2toLine;
}

// The answer point the fold carries: the one on the dragged part. The point
// farther from the cut lies on one part only; when that is the dragged one it
// travels, else the point on the cut does.
bool DraggedPartCarriesPoint1(const Answer& a, const Sheet& s);

// The cut lies on an answer line, the answer points meet and the picture the
// fold leaves is the finished one.
bool Solved(const Answer& a);

struct Followed {
    bool began = false;   // the fold began this frame: the carried point was chosen
    bool solved = false;  // the cut lies on an answer line and the points meet
};

// One frame of the answer check following the sheet. `following` is the
// check's own flag: whether it follows a fold that began earlier.
Followed FollowFold(Answer& a, const Sheet& s, bool& following);

// Answer point distances to the sheet's cut.
void MeasureToCut(Answer& a, const Sheet& s);

// Tap mode: which answer halves have been tapped.
struct Taps {
    bool hitPart1 = false;
    bool hitPart2 = false;
    bool part2First = false;  // half 2 was tapped first (meaningful once solved)
};

// Half 1 or 2 tapped; true when both now are (the level is solved).
bool TapHalf(Taps& t, int half);
// A tap beside both halves starts over.
void TapMiss(Taps& t);

}  // namespace paper
