// The full-screen background pictures of the game scene, painted in code:
// the level select's and the in-level one.
#pragma once

#include "engine/texture.h"

namespace crease {

// Full-screen pictures reach a little past the screen edges: the software
// renderer mishandles a stretched picture that ends exactly on them.
inline constexpr engine::Vector2 kBleed{-4, -4};

engine::Sprite SelectMapBackground();
engine::Sprite IngameBackground();
engine::Sprite LoadingBackground();

}  // namespace crease
