// One fold step of a sheet, as the paper core takes it (paper/fold.h), with
// the trace lines the automatic fold writes to the log.
#pragma once

#include "paper/fold.h"
#include "paper/sheet.h"

namespace crease::fold {

using paper::kMinCornerDistance;
using paper::kMinEdgeComponent;
using paper::kUndoLength;
using paper::StepOutcome;

struct StepOptions {
    bool traceCornerCase3 = false;  // the automatic fold logs when TH3 passes its stop test
};

// Runs the fold step for the sheet's case and the chosen branch. casePos must
// be one of TH1..TH8 and the sheet must hold the 16-vertex layout.
StepOutcome FoldStep(paper::Sheet& sheet, bool smallBranch, const StepOptions& options = {});

// One fold step with the drag length `magnitude` along moveDirection. A step
// that ends early (refused, stopped, frozen) puts magDiffP and diffP back to
// the last applied step, so they always describe the fold as drawn.
StepOutcome FoldBy(paper::Sheet& sheet, float magnitude, bool smallBranch,
                   const StepOptions& options = {});

// One step of tap mode's automatic fold: the small part folded `length`
// along moveDirection (`released`: the pointer went up this frame), with the
// trace lines of a TH3 cut.
void AutoFoldStep(paper::Sheet& sheet, float length, bool released);

// Release of the pointer: keep the fold, or undo one shorter than kUndoLength.
inline void ApplyRelease(paper::Sheet& sheet) {
    paper::ApplyRelease(sheet);
}

inline bool CaseInRange(paper::CutClass c) {
    return paper::InRange(c);
}

// Writes the trace line of a TH3 fold that passed its stop test.
void TraceStep(const paper::Step& step, const StepOptions& options);

}  // namespace crease::fold
