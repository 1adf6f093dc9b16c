// The in-level HUD: level number, hint button with its video badge, replay
// and back buttons, and the timed picture hint.
#pragma once

#include <string>

#include "screens/game_ui.h"

namespace crease {

class LevelComplete;

class InGameUI : public GameUI {
    CREASE_COMPONENT(InGameUI, GameUI, LevelComplete)
  public:
    Ref<crease::LevelComplete> LevelComplete;
    std::string levelText;  // what the level label shows

    void SetLevelText(const std::string& text) { levelText = text; }
    void WatchAds();
    void HintActions();
};

}  // namespace crease
