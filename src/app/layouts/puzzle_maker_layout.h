// The caption shown while a puzzle is made from a picture: over the screens,
// under the notices.
#pragma once

#include "engine/world.h"
#include "menus/puzzle_maker.h"

namespace crease {

PuzzleMaker* BuildPuzzleMaker(engine::World& world);

}  // namespace crease
