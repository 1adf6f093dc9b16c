// The line that tells the player progress cannot be saved right now: one per
// run, over every screen, kept across scene loads.
#pragma once

#include "engine/world.h"
#include "screens/save_notice.h"

namespace crease {

SaveNotice* BuildSaveNotice(engine::World& world);

}  // namespace crease
