// What the sheet reports upward: the game above it turns these into sounds
// and analytics events. The sheet knows nothing of who listens.
#pragma once

#include <functional>

namespace crease {

enum class SheetEvent {
    CutStarted,    // a press on the sheet began a cut
    PaperMoved,    // the chosen part was taken or let go
    NothingMoves,  // a press the sheet saw but that moves nothing
    HandleTaken,   // a cut end's handle was taken
};

using SheetListener = std::function<void(SheetEvent)>;

// One listener at a time (the game's); without one, events go nowhere.
void SetSheetListener(SheetListener listener);
void RaiseSheetEvent(SheetEvent event);

}  // namespace crease
