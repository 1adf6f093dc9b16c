#include "fold/fold_step.h"

#include "engine/log.h"

namespace crease::fold {

void TraceStep(const paper::Step& step, const StepOptions& options) {
    if (options.traceCornerCase3 && step.cornerCase3Passed) engine::Log::Info("gdkjdjdg");
}

StepOutcome FoldStep(Slice169& s, bool smallBranch, const StepOptions& options) {
    const paper::Step step = paper::FoldStep(s, smallBranch);
    TraceStep(step, options);
    return step.outcome;
}

StepOutcome FoldBy(Slice169& s, float magnitude, bool smallBranch, const StepOptions& options) {
    const paper::Step step = paper::FoldBy(s, magnitude, smallBranch);
    TraceStep(step, options);
    return step.outcome;
}

}  // namespace crease::fold
