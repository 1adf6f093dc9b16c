// The short line that says a video asked for did not come (none can be
// shown, or the hint's was closed early): over every screen of the game.
#pragma once

#include "engine/world.h"
#include "screens/video_notice.h"

namespace crease {

VideoNotice* BuildVideoNotice(engine::World& world);

}  // namespace crease
