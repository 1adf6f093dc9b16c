// The main menu: Play, Make a puzzle, Daily, Settings and Language over the
// animated backdrop.
#pragma once

#include <string>

#include "engine/tween.h"
#include "engine/ui/label.h"
#include "screens/game_ui.h"

namespace crease {

class SettingUI;
class SelectLanguageUI;
class SelectMapUI;
class InGameUI;
class MakePuzzleUI;
class DailyUI;

class MainMenuUI : public GameUI {
    CREASE_COMPONENT(MainMenuUI, GameUI, SettingUI, SelectLanguageUI, SelectMapUI, InGameUI,
                     btnSetting, btnPlay, MakePuzzleUI, DailyUI, makePuzzleCaption, dailyCaption,
                     dailyLock, dailyLockIcon)
  public:
    Ref<crease::SettingUI> SettingUI;
    Ref<crease::SelectLanguageUI> SelectLanguageUI;
    Ref<crease::SelectMapUI> SelectMapUI;
    Ref<crease::InGameUI> InGameUI;
    Ref<engine::TweenScale> btnSetting;
    Ref<engine::TweenScale> btnPlay;
    Ref<crease::MakePuzzleUI> MakePuzzleUI;
    Ref<crease::DailyUI> DailyUI;
    Ref<engine::ui::Label> makePuzzleCaption, dailyCaption;
    // Under Daily while it is locked: what opens it.
    Ref<engine::ui::Label> dailyLock;
    Ref<engine::GameObject> dailyLockIcon;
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
    void OpenMakePuzzle();
    // The daily puzzle's screen once level 10 is completed; before that a
    // line says so.
    void OpenDaily();
    bool DailyOpen() const;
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
