// Tap mode: a press reported to the tap-mode answer, which finds the half
// under it, and the automatic cut along the answer line of the half tapped
// first.
#include <optional>

#include "engine/world.h"
#include "paper/cut.h"
#include "sheet/level_answer.h"
#include "sheet/slice169.h"

namespace crease {

void Slice169::CheckTap() {
    TapAnswer* tap = tapAnswer();
    const engine::Camera* cam = mainCamera.get();
    if (!tap || !cam) return;
    tap->Tapped(tap->HalfAt(*cam, world().input.mousePosition()));
}

void Slice169::SliceTap() {
    isClick = false;
    isSliced = true;
    for (auto* o : {lineSlicer.get(), startPoint.get(), p1.get(), p2.get()})
        if (o) o->SetActive(false);
    if (auto* seg = lineSegment.get()) seg->gameObject().SetActive(false);
    if (auto* edge = EdgeOfSelected.get()) edge->enabled = false;

    const TapAnswer* tap = tapAnswer();
    const LevelAnswer* answer = levelAnswer();
    const std::optional<paper::AnswerLines> lines = answer ? answer->Lines() : std::nullopt;
    if (!tap || !lines) return;
    const bool part2First = tap->Taps().part2First;
    point1 = part2First ? lines->line2Start : lines->line1Start;
    point2 = part2First ? lines->line2End : lines->line1End;
    UpdateLineSlicer();
    CheckAutoMatch();
    paper::SplitAlongCut(*this);
    paper::RememberConfirmedCut(*this);
    // The fold runs from the answer line of the half tapped first toward the
    // other point: the sheet's centre lies between the two lines, so that is
    // the fold direction of the split cut.
    PlaceCutBar();
    StartRoutine(EffectMove(Vector2::Distance(lines->point1, lines->point2)));
}

}  // namespace crease
