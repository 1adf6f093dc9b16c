// Tap mode: the small part folds itself a little further on every frame until
// the level is won.
#include "engine/world.h"
#include "fold/fold_step.h"
#include "paper/cut.h"
#include "sheet/slice169.h"

namespace crease {

namespace {
constexpr float kAutoFoldStep = 0.2f;  // world units per frame
}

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
    fold::AutoFoldStep(*this, value, world().input.GetMouseButtonUp());
}

}  // namespace crease
