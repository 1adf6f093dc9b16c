// The full-screen background pictures of the game scene, painted in code:
// the level select's and the in-level one.
#pragma once

#include "engine/texture.h"

namespace crease {

// The loading scene's picture is drawn at one size in its own aspect, large
// enough for tall and wide screens (the software renderer's stretching reads
// garbage when a picture is stretched unevenly).
inline constexpr engine::Vector2 kFullScreenPictureSize{1440, 2560};

engine::Sprite SelectMapBackground();
engine::Sprite IngameBackground();
engine::Sprite LoadingBackground();

}  // namespace crease
