// The play mode, chosen once for the whole game: the player draws the cut
// (Slice) or taps the answer halves and the sheet cuts itself (Tap). The
// sheet plays either; the game above it chooses.
#pragma once

namespace crease {

enum class Control_Type : int { Slice = 0, Tap = 1 };

}  // namespace crease
