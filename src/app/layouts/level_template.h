// The authored level template: the sheet object that is copied for every
// level, with its markers, handles, lines and answer checkers.
#pragma once

#include "engine/object.h"
#include "engine/texture.h"
#include "engine/world.h"

namespace crease {

class Slice169;

struct LevelTemplateOptions {
    float widthRatio = 9.0f;    // W: half width of the sheet
    float heightRatio = 12.0f;  // H: half height
};

// Builds the template under the world's template holder (inactive: copy it
// with World::Instantiate). Returns the sheet component of the template.
Slice169* BuildLevelTemplate(engine::World& world, const LevelTemplateOptions& options = {});

// Shapes used by the template's markers, generated once.
engine::Sprite DiscSprite(float diameter, engine::Color color, engine::Color ring);
engine::Sprite WhiteSprite();

}  // namespace crease
