// The main menu: Play, Settings and Language over the animated backdrop.
#pragma once

#include <string>

#include "engine/tween.h"
#include "screens/game_ui.h"

namespace crease {

class SettingUI;
class SelectLanguageUI;
class SelectMapUI;
class InGameUI;

class MainMenuUI : public GameUI {
    CREASE_COMPONENT(MainMenuUI, GameUI, SettingUI, SelectLanguageUI, SelectMapUI, InGameUI,
                     btnSetting, btnPlay)
  public:
    Ref<crease::SettingUI> SettingUI;
    Ref<crease::SelectLanguageUI> SelectLanguageUI;
    Ref<crease::SelectMapUI> SelectMapUI;
    Ref<crease::InGameUI> InGameUI;
    Ref<engine::TweenScale> btnSetting;
    Ref<engine::TweenScale> btnPlay;
    // Off when the game was started on a chosen level: the menu stays closed.
    bool decideStart = true;

    void Awake() override;  // the start decision
    // Keyboard: Enter plays, the menu key (Start) opens the level select, Esc
    // closes an open panel.
    void Update() override;

    void Show();
    void Hide() { GameUI::Hide(); }
    void LoadGame();
    void ClickPlay();
    void OpenLevelSelect();
    void OpenSetting();
    void OpenLanguage();
    void OnPressBtnSetting();
    void OnReleaseBtnSetting();
    void OnPressBtnPlay();
    void OnReleaseBtnPlay();
    bool InvokeByName(const std::string& name) override;

  private:
    bool keysArmed_ = false;
    bool leaving_ = false;  // Play or the level select was chosen
};

}  // namespace crease
