// The level select: every level as a tile, in six groups of ten.
#pragma once

#include "screens/game_ui.h"

namespace crease {

class SelectMapUI : public GameUI {
    CREASE_COMPONENT(SelectMapUI, GameUI)
  public:
    void Show();
    void Hide() { GameUI::Hide(); }
};

}  // namespace crease
