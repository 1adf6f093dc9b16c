// Wins the level on screen in slice mode, as a player's cut and fold would
// end, by setting the sheet's state for one frame.
#pragma once

#include "screens_fixture.h"
#include "sheet/slice169.h"

namespace crease::testing {

// Slice mode: the cut along answer line 1, the part moved onto point 2 and let go.
inline void WinBySlicing(ScreenScenario& s) {
    crease::Slice169& sheet = s.f->sheet();
    const crease::ImageProperties& a = s.f->answer();
    sheet.point1 = a.p1MatchedOfPoint1;
    sheet.point2 = a.p2MatchedOfPoint1;
    sheet.point1.z = sheet.point2.z = 0;
    sheet.isChoosePart = true;
    sheet.isMoving = false;
    sheet.VectorMove = engine::Vector2(a.solution.point2 - a.solution.point1);
    s.f->Step();
}

}  // namespace crease::testing
