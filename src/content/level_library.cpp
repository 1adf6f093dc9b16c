#include "content/level_library.h"

#include <algorithm>

#include "content/finished_picture.h"
#include "content/level_object.h"

namespace crease::content {

int PictureWidthForScreen(int screenWidth) { return std::clamp(screenWidth * 5 / 6, 256, 1024); }

std::vector<ImageProperties*> BuildLevelDefinitions(engine::World& world, const LevelPack& pack,
                                                    const LibraryOptions& options,
                                                    std::vector<std::string>* errors) {
    std::vector<ImageProperties*> out;
    for (const LevelEntry& e : pack.levels) {
        std::string error;
        auto finished = ComposeFinishedPicture(e, pack.sheet, options.pictureDir, options.pixelWidth, &error);
        if (!finished) {
            if (errors) errors->push_back("level " + std::to_string(e.level) + ": picture: " + error);
            continue;
        }
        LevelDefinitionSpec spec;
        spec.indexOfMap = e.level;
        spec.keyword = e.keyword;
        spec.sheet = pack.sheet;
        spec.answer = e.Answer();
        spec.isBrightMap = e.isBrightMap;
        out.push_back(BuildLevelDefinition(
            world, spec,
            ComposeLevelPictures(*finished, pack.sheet, spec.answer, e.decoy, kPaperBack, options.pixelWidth)));
    }
    return out;
}

}  // namespace crease::content
