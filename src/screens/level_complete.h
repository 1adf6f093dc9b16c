// The level-complete screen.
#pragma once

#include "screens/game_ui.h"

namespace crease {

class LevelComplete : public GameUI {
    CREASE_COMPONENT(LevelComplete, GameUI)
  public:
    int timesShown = 0;
    void Show();
};

}  // namespace crease
