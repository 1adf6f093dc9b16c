// Dragging a part of the cut sheet across the cut: choosing the part under
// the press, measuring the drag along the fold direction across touches and
// folding; and the automatic fold of tap mode.
#pragma once

#include "paper/cut.h"
#include "paper/fold.h"
#include "paper/sheet.h"

namespace paper {

// What one frame of the drag did.
struct Dragged {
    bool noPart = false;   // no part is chosen: the cut line shows, the outline does not
    bool refused = false;  // a press on the part that may not move (answer it)
    bool rustle = false;   // the chosen part was taken or let go: the paper sound
};

// One frame of the drag, the fold direction (moveDirection) set.
Dragged Drag(Sheet& s, const Pointer& p);

// The drag length along the fold direction of the drag diffPos.
float DragAlongFold(const Sheet& s);

// One frame of the automatic fold: the small part folded by `length`.
Step AutoFold(Sheet& s, float length, bool released);

}  // namespace paper
