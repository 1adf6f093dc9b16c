// Builds the level definition templates of a whole pack.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "content/level_pack.h"
#include "engine/world.h"
#include "rules/image_properties.h"

namespace crease::content {

struct LibraryOptions {
    std::string pictureDir;  // the staged clip art (assets/pictures)
    int pixelWidth = 540;    // sheet pictures' width in pixels
    // When set, the width a level's pictures are made at when it starts,
    // following the window (pixelWidth is then the width at the start).
    std::shared_ptr<const std::atomic<int>> liveWidth = nullptr;

    // These options with the width of now.
    LibraryOptions Now() const {
        LibraryOptions now = *this;
        if (liveWidth) now.pixelWidth = liveWidth->load();
        return now;
    }
};

// One template per level, level n at index n - 1. A level whose picture
// cannot be made is reported in `errors` and left out.
std::vector<ImageProperties*> BuildLevelDefinitions(engine::World& world, const LevelPack& pack,
                                                    const LibraryOptions& options,
                                                    std::vector<std::string>* errors);

// The staged file a level's pictures are made from (empty for a painted one).
std::string LevelPictureFile(const LevelEntry& level, const LibraryOptions& options);
// Whether that file is there (the browser may still be fetching it); asking
// hurries it.
bool LevelPictureArrived(const LevelEntry& level, const LibraryOptions& options);

// One level's pictures made from its clip art (pixels only: safe on a worker
// thread); what it returns puts them on the level's definition.
ImageProperties::PutPictures ComposePictures(const LevelEntry& level, SheetSize sheet,
                                             const LibraryOptions& options, bool special);

// The sheet picture width that suits a screen: the sheet takes about 83 %
// of the visible width.
int PictureWidthForScreen(int screenWidth);
// The sheet picture width for a sheet this many pixels wide on screen.
int PictureWidthForSheet(float sheetPixels);

// What makes a picture file unusable before it is decoded ("is missing",
// "is empty", "cannot be read"), or null when it may be decoded.
const char* PictureFileProblem(const std::string& path);

}  // namespace crease::content
