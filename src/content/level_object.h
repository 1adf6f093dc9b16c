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

// The definition with its half objects and colliders; pictures not yet made.
ImageProperties* BuildLevelDefinition(engine::World& world, const LevelDefinitionSpec& spec);

// Puts a level's pictures on its definition: sheet material, tile picture,
// finished picture and the two half-pictures.
void ApplyLevelPictures(ImageProperties& def, SheetSize sheet, LevelPictures pictures);
// Drops the pictures ApplyLevelPictures gave, until they are made again.
void ReleaseLevelPictures(ImageProperties& def);

}  // namespace crease::content
