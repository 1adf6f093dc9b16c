// Tap mode: the small part folds itself a little further on every frame until
// the level is won.
#include "engine/log.h"
#include "engine/world.h"
#include "fold/fold_step.h"
#include "rules/win_check_slice_mode.h"
#include "sheet/slice169.h"

namespace crease {

namespace {
constexpr float kAutoFoldStep = 0.2f;  // world units per frame
}

// Hides the cut markers once, then calls Move once per frame with the total length so far rather
// than an increment: the first frame folds 0.2 units, the fifth 1.0.
engine::Routine Slice169::EffectMove(float /*value: every fold runs the same steps*/) {
    int count = 0;
    for (engine::GameObject* o : {lineSlicer.get(), startPoint.get(), p1.get(), p2.get()})
        if (o) o->SetActive(false);
    if (auto* seg = lineSegment.get()) seg->gameObject().SetActive(false);
    if (auto* edge = EdgeOfSelected.get()) edge->enabled = false;
    // The win test comes before the fold, so a level already won gets no further step. Without a
    // checker the loop simply goes on.
    while (true) {
        if (const WinCheckSliceMode* check = winCheckSliceMode.get(); check && check->isWin)
            co_return;
        ++count;
        Move(static_cast<float>(count) * kAutoFoldStep);
        co_await engine::WaitEndOfFrame{};
    }
}

void Slice169::Move(float value) {
    isCheckPart = true;
    isChoosePart = true;
    if (engine::GameObject* bar = lineSlicerBar()) {
        const Vector3 up = bar->transform().up();
        moveDirection = {up.x, up.y, 0};
    }
    // Must agree with the small branch passed to FoldBy below: the shadow code picks the moving
    // part's outline by this flag.
    isChooseSmallPart = true;
    if (fold::CaseInRange(casePos)) {
        if (casePos == eCasePos::TH3) {
            engine::Log::Info("kdgkgds");
            engine::Log::Info(isChooseSmallPart ? "True" : "False");
        }
        fold::StepOptions options;
        options.traceCornerCase3 = true;
        // A step that ends early also skips the release and leaves VectorMove at the offset
        // published before.
        if (fold::FoldBy(*this, value, true, options) == fold::StepOutcome::EndFrame) return;
    } else {
        magDiffP = value;
        diffP = moveDirection * value;
    }
    if (world().input.GetMouseButtonUp()) fold::ApplyRelease(*this);
    VectorMove = {diffP.x, diffP.y};
}

}  // namespace crease
