// The overlay that teaches the first level: cut, drag, release.
#pragma once

#include "screens/game_ui.h"

namespace crease {

class Slice169;

class TutorialController : public GameUI {
    CREASE_COMPONENT(TutorialController, GameUI, Slice169)
  public:
    Ref<crease::Slice169> Slice169;
    void Show() { GameUI::Show(); }
    void Hide() { GameUI::Hide(); }
};

}  // namespace crease
