// Turns a level's pictures and answer into its definition template: an
// ImageProperties object with its two half-pictures.
#pragma once

#include <string>

#include "content/level_picture.h"
#include "engine/world.h"

namespace crease {
class ImageProperties;
}

namespace crease::content {

struct LevelDefinitionSpec {
    int indexOfMap = 1;
    std::string keyword;
    SheetSize sheet;
    AnswerGeometry answer;
    bool isBrightMap = false;
};

ImageProperties* BuildLevelDefinition(engine::World& world, const LevelDefinitionSpec& spec,
                                      LevelPictures pictures);

}  // namespace crease::content
