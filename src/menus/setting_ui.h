// The settings panel: music and sound-effect switches, and the desktop's
// reduce-motion and high-contrast switches.
#pragma once

#include <string>

#include "engine/tween.h"
#include "engine/ui/label.h"
#include "screens/game_ui.h"

namespace crease {

class MainMenuUI;

class SettingUI : public GameUI {
    CREASE_COMPONENT(SettingUI, GameUI, textOfOption, textOfSound, textOfFX, MainMenuUI,
                     thanhTruotSound, thanhTruotFx, tweenPosition, textOfReduceMotion,
                     textOfHighContrast, thanhTruotReduceMotion, thanhTruotHighContrast)
  public:
    static constexpr float kKnobOn = 95;
    // A switch that is on has its knob right and its track filled.
    static constexpr engine::Color kTrackOn = engine::Color::FromRGB(92, 168, 160);
    static constexpr engine::Color kTrackOff = engine::Color::FromRGB(222, 196, 156);
    static void ShowSwitch(engine::GameObject* knob, bool on);
    Ref<engine::ui::Label> textOfOption, textOfSound, textOfFX;
    Ref<crease::MainMenuUI> MainMenuUI;
    Ref<engine::GameObject> thanhTruotSound;  // the knobs
    Ref<engine::GameObject> thanhTruotFx;
    Ref<engine::TweenPosition> tweenPosition;
    // Desktop switches: interface rows 18 and 19.
    Ref<engine::ui::Label> textOfReduceMotion, textOfHighContrast;
    Ref<engine::GameObject> thanhTruotReduceMotion, thanhTruotHighContrast;

    void Awake() override;  // the knobs, once
    void Show();
    void Hide() { GameUI::Hide(); }
    void CloseSetting();
    void ClickChangeSound();
    void ClickChangeFx();
    void ClickChangeReduceMotion();
    void ClickChangeHighContrast();
    bool InvokeByName(const std::string& name) override;

  private:
    void CheckSound();
    void CheckFx();
    void CheckDesktop();
};

}  // namespace crease
