// A kept puzzle as a level of the game: numbered after the pack's levels,
// its pictures read from the kept file only when they are first needed.
#pragma once

#include <string>

#include <functional>

#include "content/level_picture.h"
#include "content/made_puzzle.h"
#include "engine/world.h"
#include "save/kept_puzzles.h"

namespace crease {
class ImageProperties;
}

namespace crease::content {

// `made` (when given) gets the puzzle as a made one, its level read on demand,
// for sharing it.
ImageProperties* BuildKeptPuzzleDefinition(engine::World& world, const save::KeptPuzzle& kept,
                                           const std::string& dataDir, SheetSize sheet, int indexOfMap,
                                           int pixelWidth, std::function<MadePuzzle()>* made = nullptr);

}  // namespace crease::content
