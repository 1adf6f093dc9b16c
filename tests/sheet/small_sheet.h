// A bare sheet of half width 2 and half height 1, outside any level.
#pragma once

#include "engine/world.h"
#include "sheet/slice169.h"

namespace crease::testing {

inline Slice169* MakeSmallSheet(engine::World& world) {
    auto* s = world.CreateObject("sheet")->AddComponent<Slice169>();
    s->widthRatio = 2;
    s->heightRatio = 1;
    s->peak0 = {-2, -1, 0};
    s->peak1 = {-2, 1, 0};
    s->peak2 = {2, -1, 0};
    s->peak3 = {2, 1, 0};
    return s;
}

}  // namespace crease::testing
