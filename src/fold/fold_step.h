// One fold step of a cut sheet, shared by the drag and the automatic fold:
// given magDiffP, diffP and moveDirection, place every vertex of the chosen
// part, the crease ends (passing corners where they reach one), the back side,
// the triangle list and the picture coordinates.
#pragma once

#include "sheet/slice169.h"

namespace crease::fold {

enum class StepOutcome {
    Applied,   // the step ran to its end
    Skipped,   // nothing to fold (no cut layout): the frame goes on
    EndFrame,  // refused direction, stop test or freeze: the rest of the frame is skipped
};

// Smallest magnitude of a fold-direction component used as a divisor. A fold
// direction (almost) parallel to an edge would slide a crease end along it
// without limit; dividing by at least this keeps every vertex finite.
inline constexpr float kMinEdgeComponent = 1e-3f;
// Smallest cut-end distance used as a divisor, for the same reason (a cut
// through a corner).
inline constexpr float kMinCornerDistance = 1e-4f;

struct StepOptions {
    bool traceCornerCase3 = false;  // the automatic fold logs when TH3 passes its stop test
};

// Runs the fold step for the sheet's case and the chosen branch. casePos must
// be one of TH1..TH8 and the sheet must hold the 16-vertex layout.
StepOutcome FoldStep(Slice169& sheet, bool smallBranch, const StepOptions& options = {});

// One fold step with the drag length `magnitude` along moveDirection. A step
// that ends early (refused, stopped, frozen) puts magDiffP and diffP back to
// the last applied step, so they always describe the fold as drawn.
StepOutcome FoldBy(Slice169& sheet, float magnitude, bool smallBranch,
                   const StepOptions& options = {});

// A fold let go with a shorter drag is undone on release.
inline constexpr float kUndoLength = 1.0f;

// Release of the pointer: keep the fold, or undo one shorter than kUndoLength.
void ApplyRelease(Slice169& sheet);

bool CaseInRange(Slice169::eCasePos c);

}  // namespace crease::fold
