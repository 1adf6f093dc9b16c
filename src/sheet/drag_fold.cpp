// Dragging a part of the cut sheet across the cut: choosing the part under
// the press, measuring the drag along the fold direction across touches,
// folding, and undoing a fold that was let go too early. The paper core
// does all of it; here the markers follow and the sheet's events go up.
#include "engine/world.h"
#include "paper/cut.h"
#include "paper/drag.h"
#include "save/data_player.h"
#include "sheet/sheet_events.h"
#include "sheet/slice169.h"

namespace crease {

namespace {
void SetShown(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
template <class R>
void HideRendererObject(const Ref<R>& r) {
    if (auto* ren = r.get()) ren->gameObject().SetActive(false);
}
void SetOutline(const Ref<engine::LineRenderer>& edge, bool on) {
    if (auto* e = edge.get()) e->enabled = on;
}
}  // namespace

void Slice169::Move() {
    const paper::Pointer pointer = PointerFrame();

    moveDirection = paper::FoldDirection(*this);

    // The cut-input markers are not needed while folding.
    if (save::DataPlayer::IsControllerPoint()) SetShown(lineSlicer.get(), false);
    HideRendererObject(lineSegment);
    SetShown(startPoint.get(), false);
    SetShown(p1.get(), false);
    SetShown(p2.get(), false);

    // A press hides the cut line and outlines the part it chooses.
    if (pointer.pressed) {
        SetShown(lineSlicer.get(), false);
        SetOutline(EdgeOfSelected, true);
    }
    const paper::Dragged dragged = paper::Drag(*this, pointer);
    if (dragged.noPart) {
        // Without a chosen part the cut line shows.
        SetShown(lineSlicer.get(), true);
        SetOutline(EdgeOfSelected, false);
        return;
    }
    if (dragged.refused) SignalNothingMoves();
    // The handed-over marker goes once the sheet is touched.
    HideRendererObject(GiayNhan);
    if (dragged.rustle) RaiseSheetEvent(SheetEvent::PaperMoved);
}

}  // namespace crease
