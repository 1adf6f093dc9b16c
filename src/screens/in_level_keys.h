// Keyboard shortcuts on desktop for the in-level screens. Each key clicks the
// button it stands for, so it runs the same operations:
//   special-level offer open: Enter = play, Esc = no thanks;
//   level-complete screen open: Enter = next, Esc = close;
//   a level on screen with the HUD open: Esc = back, R = replay, H = hint;
//   the tutorial on screen (it hides the HUD): Esc = back, the one way out
//   when its level cannot be won.
#pragma once

#include "engine/ui/button.h"
#include "screens/game_ui.h"

namespace crease {

class InLevelKeys : public engine::Component {
    CREASE_COMPONENT(InLevelKeys, engine::Component, hud, levelComplete, specialLevel, tutorial,
                     backButton, replayButton, hintButton, nextButton, closeButton, playButton,
                     noThanksButton)
  public:
    Ref<GameUI> hud, levelComplete, specialLevel, tutorial;
    Ref<engine::ui::Button> backButton, replayButton, hintButton;
    Ref<engine::ui::Button> nextButton, closeButton;
    Ref<engine::ui::Button> playButton, noThanksButton;

    void Update() override;
};

}  // namespace crease
