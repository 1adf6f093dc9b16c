// The settings panel: music and sound-effect switches.
#pragma once

#include <string>

#include "engine/tween.h"
#include "engine/ui/label.h"
#include "screens/game_ui.h"

namespace crease {

class MainMenuUI;

class SettingUI : public GameUI {
    CREASE_COMPONENT(SettingUI, GameUI, textOfOption, textOfSound, textOfFX, MainMenuUI,
                     thanhTruotSound, thanhTruotFx, tweenPosition)
  public:
    static constexpr float kKnobOn = 95;
    Ref<engine::ui::Label> textOfOption, textOfSound, textOfFX;
    Ref<crease::MainMenuUI> MainMenuUI;
    Ref<engine::GameObject> thanhTruotSound;  // the knobs
    Ref<engine::GameObject> thanhTruotFx;
    Ref<engine::TweenPosition> tweenPosition;

    void Awake() override;  // the knobs, once
    void Show();
    void Hide() { GameUI::Hide(); }
    void CloseSetting();
    void ClickChangeSound();
    void ClickChangeFx();
    bool InvokeByName(const std::string& name) override;

  private:
    void CheckSound();
    void CheckFx();
};

}  // namespace crease
