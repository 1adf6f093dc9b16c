// Level pictures made small enough for the screens that show them: drawn
// much smaller than their pixels they lose detail (the software renderer
// samples stretched triangles nearest-neighbour), so they are scaled once.
#pragma once

#include "engine/texture.h"

namespace crease {

// The sprite itself when it is at most `maxWidth` pixels wide, else a scaled copy.
engine::Sprite PictureAtMostWide(const engine::Sprite& sprite, int maxWidth);

}  // namespace crease
