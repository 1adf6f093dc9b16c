// The full-screen background pictures of the game scene, painted in code:
// the level select's and the in-level one.
#pragma once

#include "engine/texture.h"

namespace crease {

engine::Sprite SelectMapBackground();
engine::Sprite IngameBackground();
engine::Sprite LoadingBackground();

}  // namespace crease
