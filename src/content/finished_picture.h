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

// Where the motif goes on a picture `pixelWidth` wide, in pixels, for the
// clip art drawn as `motif` (any size, its aspect kept): the staged layers
// hold it there (the shadow lies a few pixels right of and below it).
struct MotifRect {
    int x = 0, y = 0, width = 0, height = 0;
};
MotifRect MotifRectOnPicture(const LevelEntry& level, SheetSize sheet, const engine::Image& motif,
                             int pixelWidth);

// Lays a sheet-sized motif layer (see staged_pictures.h; scaled when it was
// staged for another width) with its shadow on the paper; no layer: the
// plain paper.
engine::Image LayOnBackground(const LevelEntry& level, SheetSize sheet, const engine::Image* layer,
                              int pixelWidth);

}  // namespace crease::content
