// The player's setting that hides the cut line while a part is dragged.
#pragma once

namespace crease::fold {

// Read in one place so that it can move to the progress store later.
bool IsControllerPoint();

}  // namespace crease::fold
