// How the keyboard and gamepad focus is drawn, by the widgets' focus and by
// the immediate-mode GUI alike: two outlines around the focused button, a
// light one against its edge and a dark one outside it, so the ring reads on
// light paper and on dark shades.
#pragma once

#include "engine/math.h"

namespace engine {

struct FocusRingLook {
    Color inner;       // against the button's edge
    Color outer;       // outside the inner outline
    float innerWidth;  // design units (UI) or 1080-wide pixels (GUI) past the edge
    float outerWidth;  // from the edge to the ring's outside
};

inline constexpr FocusRingLook kFocusRing{Color::FromRGB(255, 251, 242), Color::FromRGB(82, 53, 31),
                                          10, 24};
// The high-contrast setting: black around yellow.
inline constexpr FocusRingLook kFocusRingHighContrast{Color::FromRGB(255, 236, 0),
                                                      Color::FromRGB(0, 0, 0), 12, 28};

// The game sets this from its high-contrast setting.
void SetHighContrastFocusRing(bool high);
const FocusRingLook& CurrentFocusRing();

}  // namespace engine
