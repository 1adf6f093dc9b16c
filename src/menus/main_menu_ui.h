// The main menu: Play, Settings and Language over the animated backdrop.
#pragma once

#include <string>

#include "engine/tween.h"
#include "screens/game_ui.h"

namespace crease {

class SettingUI;
class SelectLanguageUI;
class InGameUI;

class MainMenuUI : public GameUI {
    CREASE_COMPONENT(MainMenuUI, GameUI, SettingUI, SelectLanguageUI, InGameUI, btnSetting, btnPlay)
  public:
    Ref<crease::SettingUI> SettingUI;
    Ref<crease::SelectLanguageUI> SelectLanguageUI;
    Ref<crease::InGameUI> InGameUI;
    Ref<engine::TweenScale> btnSetting;
    Ref<engine::TweenScale> btnPlay;
    // Off when the game was started on a chosen level: the menu stays closed.
    bool decideStart = true;

    void Awake() override;   // the start decision
    void Update() override;  // keyboard: Enter plays, Esc closes an open panel

    void Show();
    void Hide() { GameUI::Hide(); }
    void LoadGame();
    void ClickPlay();
    void OpenSetting();
    void OpenLanguage();
    void OnPressBtnSetting();
    void OnReleaseBtnSetting();
    void OnPressBtnPlay();
    void OnReleaseBtnPlay();
    bool InvokeByName(const std::string& name) override;

  private:
    bool keysArmed_ = false;
};

}  // namespace crease
