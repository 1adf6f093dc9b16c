// The cut: drawing it, sliding its ends along the border, snapping it onto a
// nearby answer line, classifying it and splitting the sheet into the
// 16-vertex layout of two parts.
#pragma once

#include <optional>

#include "paper/sheet.h"

namespace paper {

// The pointer in one frame, in world coordinates (z = 0).
struct Pointer {
    Vector3 position;
    bool pressed = false;   // went down this frame
    bool held = false;      // is down
    bool released = false;  // went up this frame
};

// What one frame of drawing a cut did.
struct CutDrawn {
    bool refused = false;    // a press on the sheet outside the tutorial's band
    bool started = false;    // the press began a cut (the cut sound, the start marker)
    bool extended = false;   // the rubber band follows the pointer to mousePos
    bool confirmed = false;  // the cut was let go: place it (SnapCut, then SplitAlongCut)
    bool tooShort = false;   // let go with a cut shorter than kMinCutLength: not taken
};

// A cut shorter than this (a line that only grazes a corner) cuts nothing a
// player could fold: it is refused, drawn or laid with the keys.
inline constexpr float kMinCutLength = 0.01f;
// A cut end this close to a corner is put on the corner.
inline constexpr float kCornerSnap = 1e-3f;

bool CutLongEnough(const Vector3& a, const Vector3& b);

// One frame of drawing a cut. In the tutorial the cut runs along the answer
// line at height tutorialLineY (and nothing else is taken).
CutDrawn DrawCut(Sheet& s, const Pointer& p, std::optional<float> tutorialLineY);

// Slides the dragged cut end along the edge it lay on at the last
// confirmation, following the pointer held inside the sheet.
void SlideCutEnd(Sheet& s, const Vector3& pointer);

// diffPos = point1 - point2: the cut as the cut bar shows it.
void AlignCut(Sheet& s);

// The two answer lines of a level (each through one answer point at the
// answer's angle, ending on the border) and the answer points.
struct AnswerLines {
    Vector2 point1, point2;  // the answer points
    float angle = 0;         // degrees
    Vector3 line1Start, line1End, line2Start, line2End;
};

// The answer line through `point` at `angle` degrees, as its two border crossings.
void AnswerLine(const Sheet& s, Vector2 point, float angle, Vector3& start, Vector3& end);

// Each answer point's distance to the line through a and b (not a number
// when a and b coincide, so no test passes with it).
float DistanceToLine(Vector2 point, const Vector3& a, const Vector3& b);

// A cut close to an answer line and at nearly its angle is put onto it.
struct Snap {
    float distance1 = 0, distance2 = 0;  // each answer point's distance to the cut as drawn
    bool snapped = false;                // point1 and point2 now lie on an answer line
};
Snap SnapCut(Sheet& s, const AnswerLines& answer);

// Classifies the cut, orders its ends, measures them and lays out the two
// parts: what every confirmation of a cut runs after any snapping.
void SplitAlongCut(Sheet& s);
// Remembers the cut as confirmed: the ends' edges and the layout the fold starts from.
void RememberConfirmedCut(Sheet& s);

// The steps of SplitAlongCut, one by one.
void SnapEndsOntoCorners(Sheet& s);
void ClassifyCut(Sheet& s);
bool CutThroughCentre(const Sheet& s);
void OrderCutEnds(Sheet& s);
void MeasureCutEnds(Sheet& s);
void LayOutParts(Sheet& s);
void PartOutlines(Sheet& s);

// edgeSliced: the outline of the chosen part.
void ChosenOutline(Sheet& s);

// Whether mousePos lies inside the small (or the big) part.
bool PointerInSmallPart(Sheet& s);
bool PointerInBigPart(Sheet& s);

// The cut's angle in degrees, measured from the x axis to the cut's upward direction.
float CutAngle(const Sheet& s);

// The way the fold runs: the unit vector across the cut, a quarter turn
// counter-clockwise from point2 -> point1. Once the split has ordered the
// ends it points toward the sheet's centre, the way the small part moves as
// it is folded over the big one (a drag of the big part runs against it).
// Zero while the ends coincide.
Vector3 FoldDirection(const Sheet& s);

}  // namespace paper
