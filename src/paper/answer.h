// The answer checks: slice mode's (the cut lies on an answer line and the
// fold carries one answer point onto the other) and tap mode's (both answer
// halves tapped).
#pragma once

#include "paper/sheet.h"

namespace paper {

// A level's answer as the check follows it: the two answer points (the one
// the fold carries moves with it) and their distances to the cut.
struct Answer {
    Vector2 point1, point2;
    float disP1toLine = 0, disP2toLine = 0;
    Vector2 oldPosPointMove;  // where the carried point was when the fold began
};

// Within this distance a point lies on the cut, and two points meet.
inline constexpr float kWinDistance = 1.0f;

// Point 1 is the one the fold carries when it lies nearer the cut.
inline bool CarriesPoint1(const Answer& a) {
    return a.disP1toLine <= a.disP2toLine;
}

// The cut lies on an answer line and the answer points meet.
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
