// The level pictures the build stages: for each level and each width below,
// a sheet-sized layer (the sheet's picture width x its height, transparent
// but for the motif) with the clip art drawn by librsvg at its place and
// size on the finished picture. The game lays it on the paper as it is, or
// scales the nearest one for a width between these.
#pragma once

#include <array>
#include <string>

#include "content/level_pack.h"

namespace crease::content {

// The sheet picture widths of 540-, 1080-, 1440- and 2160-pixel-wide
// portrait screens (PictureWidthForScreen); the widest keeps a sheet sharp up
// to 2400 pixels tall. A build that must stay small (the browser's
// download) stages its own few, CREASE_STAGED_PICTURE_WIDTHS, ascending.
#ifdef CREASE_STAGED_PICTURE_WIDTHS
inline constexpr std::array kStagedPictureWidths{CREASE_STAGED_PICTURE_WIDTHS};
#else
inline constexpr std::array<int, 4> kStagedPictureWidths = {450, 900, 1200, 1800};
#endif

// The staged layer for `width`, under the staged picture folder:
// "food/pear.svg" at 900 is "food/pear.900.png". Empty for a painted picture.
std::string StagedLayerFile(const LevelEntry& level, int width);

// The staged width a picture `pixelWidth` wide is made from: that width when
// staged, else the narrowest wider one (scaled down), else the widest.
int StagedWidthFor(int pixelWidth);

// Rasterising the clip art for the layout: the largest box the motif is
// drawn into (its aspect kept).
inline constexpr int kLayoutBoxWidth = 960;
inline constexpr int kLayoutBoxHeight = 1120;

}  // namespace crease::content
