// A bare sheet of half width 2 and half height 1, outside any level.
#pragma once

#include "paper/sheet.h"

namespace paper {

inline Sheet SmallSheet() {
    Sheet s;
    s.widthRatio = 2;
    s.heightRatio = 1;
    SetCorners(s);
    return s;
}

}  // namespace paper
