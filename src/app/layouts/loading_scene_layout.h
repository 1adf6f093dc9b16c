// The loading scene's layout: a paper backdrop, the title, the progress bar
// and the loading caption.
#pragma once

#include "engine/world.h"

namespace crease {

class LoadingScene;
LoadingScene* BuildLoadingScene(engine::World& world);

}  // namespace crease
