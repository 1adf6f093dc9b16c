// The level select as the in-level screens see it. It is built by the menus,
// which sit above the screens, so a screen going back to it holds a Ref to
// this base; the scene layout points the Ref at the menus' level select.
#pragma once

#include "screens/game_ui.h"

namespace crease {

class LevelSelect : public GameUI {
  public:
    // Opens the level select with its own entrance (picture, music, tiles,
    // scroll), not only its panel.
    virtual void Open() = 0;
};

}  // namespace crease
