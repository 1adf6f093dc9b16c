// Folding a cut sheet: one fold step (shared by the drag and the automatic
// fold), the release, and the triangle lists of the folded mesh. Given
// magDiffP, diffP and moveDirection, a step places every vertex of the chosen
// part, the crease ends (passing corners where they reach one), the back
// side, the triangle list and the picture coordinates.
#pragma once

#include "paper/sheet.h"

namespace paper {

enum class StepOutcome {
    Applied,   // the step ran to its end
    Skipped,   // nothing to fold (no cut layout): the frame goes on
    EndFrame,  // refused direction, stop test or freeze: the rest of the frame is skipped
};

struct Step {
    StepOutcome outcome = StepOutcome::Applied;
    // A TH3 corner cut got past its stop test (the automatic fold writes a
    // trace line for it).
    bool cornerCase3Passed = false;
};

// Smallest magnitude of a fold-direction component used as a divisor. A fold
// direction (almost) parallel to an edge would slide a crease end along it
// without limit; dividing by at least this keeps every vertex finite.
inline constexpr float kMinEdgeComponent = 1e-3f;
// Smallest cut-end distance used as a divisor, for the same reason (a cut
// through a corner).
inline constexpr float kMinCornerDistance = 1e-4f;

// Runs the fold step for the sheet's case and the chosen part. casePos must
// be one of TH1..TH8 and the sheet must hold the 16-vertex layout.
Step FoldStep(Sheet& s, bool smallPart);

// One fold step with the drag length `magnitude` along moveDirection. A step
// that ends early (refused, stopped, frozen) puts magDiffP and diffP back to
// the last applied step, so they always describe the fold as drawn.
Step FoldBy(Sheet& s, float magnitude, bool smallPart);

// A fold let go with a shorter drag is undone on release.
inline constexpr float kUndoLength = 1.0f;

// Release of the pointer: keep the fold, or undo one shorter than kUndoLength.
void ApplyRelease(Sheet& s);

// Whether the corner, moved by diffP, leaves the sheet (along x, y or both).
bool CornerLeavesSheet(const Sheet& s, const Vector3& corner, bool x, bool y);

// The back side's vertices copy the front's (8..11 the cut ends, 12..15 the corners).
void CopyBackSide(Sheet& s);
// The triangle list of a fold of the small (or the big) part.
void TrianglesOfPart(Sheet& s, bool smallPart);
// The triangle list while crease ends are past corners (movePos 0..4); a
// combination without a list keeps the current one.
void TrianglesPastCorner(Sheet& s, int movePos);

}  // namespace paper
