/*
 * Turns a level's clip art path and a pixel width into a staged layer's file name.
 */
#include "content/staged_pictures.h"

#include <string_view>

namespace crease::content {

std::string StagedLayerFile(const LevelEntry& level, int width) {
    if (level.svg.empty()) return {};
    constexpr std::string_view kSvg = ".svg";
    const std::string& svg = level.svg;
    const std::string stem = svg.ends_with(kSvg) ? svg.substr(0, svg.size() - kSvg.size()) : svg;
    return stem + "." + std::to_string(width) + ".png";
}

int StagedWidthFor(int pixelWidth) {
    // Widths ascend, so the first fit is the narrowest: 1000 gives 1200.
    for (int w : kStagedPictureWidths)
        if (w >= pixelWidth) return w;
    return kStagedPictureWidths.back();
}

}  // namespace crease::content
