// The level select as the in-level screens see it. It is built by the menus,
// which sit above the screens, so a screen going back to it holds a Ref to
// this base; the scene layout points the Ref at the menus' level select.
#pragma once

#include "screens/game_ui.h"

namespace crease {

class LevelSelect : public GameUI {
  public:
    // Opens the level select with its own entrance (picture, music, tiles,
    // scroll), not only its panel. It answers from the end of the in-level
    // screen's slide-out on: a second press meant for that screen does
    // nothing here.
    virtual void Open() = 0;
    static constexpr float kSlideOutSeconds = 0.3f;
};

}  // namespace crease
