// The finished picture of a level: its motif on a soft paper background, at
// the sheet's aspect, the motif where the correct fold shows all of it.
#pragma once

#include <optional>
#include <string>

#include "content/level_pack.h"
#include "engine/texture.h"

namespace crease::content {

// Loads the level's picture (or paints one) and lays it on its background.
// `pictureDir` is the staged picture folder (LevelEntry::PictureFile).
std::optional<engine::Image> ComposeFinishedPicture(const LevelEntry& level, SheetSize sheet,
                                                    const std::string& pictureDir, int pixelWidth,
                                                    std::string* error);

// Lays an already rendered motif on the background (also used by tools).
engine::Image LayOnBackground(const LevelEntry& level, SheetSize sheet, const engine::Image* motif,
                              int pixelWidth);

}  // namespace crease::content
