// Tap mode: the small part folds itself a little further on every frame until
// the level is won.
#include "engine/world.h"
#include "engine/log.h"
#include "paper/cut.h"
#include "paper/drag.h"
#include "sheet/slice169.h"

namespace crease {

namespace {
constexpr float kAutoFoldStep = 0.2f;  // world units per frame

// One step of the automatic fold, with the trace lines a top-right corner
// cut writes to the log: the step, which part, and passing its stop test.
void AutoFoldStep(paper::Sheet& s, float length, bool released) {
    const bool traced = paper::InRange(s.casePos) && s.casePos == paper::CutClass::TH3;
    const paper::Step step = paper::AutoFold(s, length, released);
    if (traced) {
        engine::Log::Info("kdgkgds");
        engine::Log::Info(s.isChooseSmallPart ? "True" : "False");
    }
    if (step.cornerCase3Passed) engine::Log::Info("gdkjdjdg");
}
}  // namespace

engine::Routine Slice169::EffectMove(float /*value: every fold runs the same steps*/) {
    int count = 0;
    for (engine::GameObject* o : {lineSlicer.get(), startPoint.get(), p1.get(), p2.get()})
        if (o) o->SetActive(false);
    if (auto* seg = lineSegment.get()) seg->gameObject().SetActive(false);
    if (auto* edge = EdgeOfSelected.get()) edge->enabled = false;
    while (true) {
        if (LevelWon()) co_return;
        ++count;
        Move(static_cast<float>(count) * kAutoFoldStep);
        co_await engine::WaitEndOfFrame{};
    }
}

void Slice169::Move(float value) {
    moveDirection = paper::FoldDirection(*this);
    AutoFoldStep(*this, value, world().input.GetMouseButtonUp());
}

}  // namespace crease
