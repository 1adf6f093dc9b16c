/*
 * Holds one listener in a static made on first use; raising an event calls it at once, if set.
 */
#include "sheet/sheet_events.h"

#include <utility>

namespace crease {

namespace {
SheetListener& Listener() {
    static SheetListener listener;
    return listener;
}
}  // namespace

void SetSheetListener(SheetListener listener) {
    Listener() = std::move(listener);
}

void RaiseSheetEvent(SheetEvent event) {
    if (const SheetListener& l = Listener()) l(event);
}

}  // namespace crease
