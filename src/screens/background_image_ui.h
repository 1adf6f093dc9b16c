// The panel with the level's keyword, opened together with the HUD.
#pragma once

#include "engine/ui/label.h"
#include "screens/game_ui.h"

namespace crease {

class BackgroundImageUI : public GameUI {
    CREASE_COMPONENT(BackgroundImageUI, GameUI, Hint)
  public:
    Ref<engine::ui::Label> Hint;

    void Show();
    bool InvokeByName(const std::string& name) override;
};

}  // namespace crease
