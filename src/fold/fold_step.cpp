/*
 * Hands each fold to the paper core, then turns the step it returns into trace lines and, for
 * FoldStep and FoldBy, an outcome for the caller. Tracing reads the finished step and changes
 * nothing in the sheet.
 */
#include "fold/fold_step.h"

#include "engine/log.h"
#include "paper/drag.h"

namespace crease::fold {

void TraceStep(const paper::Step& step, const StepOptions& options) {
    if (options.traceCornerCase3 && step.cornerCase3Passed) engine::Log::Info("gdkjdjdg");
}

StepOutcome FoldStep(paper::Sheet& s, bool smallBranch, const StepOptions& options) {
    const paper::Step step = paper::FoldStep(s, smallBranch);
    TraceStep(step, options);
    return step.outcome;
}

StepOutcome FoldBy(paper::Sheet& s, float magnitude, bool smallBranch, const StepOptions& options) {
    const paper::Step step = paper::FoldBy(s, magnitude, smallBranch);
    TraceStep(step, options);
    return step.outcome;
}

void AutoFoldStep(paper::Sheet& s, float length, bool released) {
    // Taken before the fold, so the trace goes by the case the step started with; the flag logged
    // below is read after it.
    const bool traced = CaseInRange(s.casePos) && s.casePos == paper::CutClass::TH3;
    const paper::Step step = paper::AutoFold(s, length, released);
    if (traced) {
        engine::Log::Info("kdgkgds");
        engine::Log::Info(s.isChooseSmallPart ? "True" : "False");
    }
    StepOptions options;
    options.traceCornerCase3 = true;
    TraceStep(step, options);
}

}  // namespace crease::fold
