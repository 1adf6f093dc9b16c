// A widget that clips everything below it to its rectangle.
//
// The clip window is the widget's rectangle (size and pivot) moved by
// clipCenter + clipOffset, in the panel's own local space: clipCenter is where
// the window rests, clipOffset is the part that scrolling changes. Moving the panel object by d
// while moving clipOffset by -d therefore keeps the window still on screen and slides the content
// through it: that is how a ScrollView scrolls, and why a screen that sets the panel's local
// position to (0, s, 0) sets its clip offset to (0, -s) as well (plus whatever constant the layout
// needs).
#pragma once

#include "engine/ui/widget.h"

namespace engine::ui {

class ClipPanel : public Widget {
    CREASE_COMPONENT(ClipPanel, Widget)
  public:
    Vector2 clipCenter;
    Vector2 clipOffset;

    Rect ClipRect() const { return Widget::LocalRect().Offset(clipCenter + clipOffset); }
    // Presses are tested against the clip window.
    Rect LocalRect() const override { return ClipRect(); }
};

}  // namespace engine::ui
