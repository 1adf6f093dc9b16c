// The play mode, chosen once for the whole game.
#pragma once

namespace crease {

enum class Control_Type : int { Slice = 0, Tap = 1 };

}  // namespace crease
