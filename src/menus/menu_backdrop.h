// The main menu's animated backdrop: a paper-craft scene (a kraft page, the
// title "Crease" on a card, a folded crane, a paper boat and a fan) on a small
// bone hierarchy, with the animations "in", "idle" (a loop) and "out".
#pragma once

#include <memory>

#include "engine/skeleton/skeleton_data.h"

namespace crease {

// Built once (the title is rendered through the text rasteriser on first use).
std::shared_ptr<const engine::skeleton::SkeletonData> MenuBackdrop();

}  // namespace crease
