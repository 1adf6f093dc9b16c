// The pictures of the level the game opens first are made on the loading
// scene's worker while its wait shows, so the game scene's first frame does
// not compose them. The level's definition takes them from here once.
#pragma once

#include <optional>

#include "content/level_library.h"
#include "content/level_pack.h"
#include "rules/image_properties.h"

namespace crease::content {

// Composes level `level`'s pictures into the one-level store (replacing what
// it held). Touches no engine state: safe on a worker thread.
void PreparePicturesAhead(const LevelPack& pack, const LibraryOptions& options, int level,
                          bool special);

// The pictures made ahead for `level` as a special level or not, from the
// same clip art at the same width, handed over once. Asked for another level, the store lets its level go: the game has
// moved on without it.
std::optional<ImageProperties::PutPictures> TakePicturesMadeAhead(int level, bool special,
                                                                 const LibraryOptions& options);

}  // namespace crease::content
