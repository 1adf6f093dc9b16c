#include "menus/setting_ui.h"

#include "localisation/language_controller.h"
#include "menus/sliding_panel.h"
#include "rules/game.h"
#include "save/data_player.h"
#include "save/desktop_settings.h"

namespace crease {

bool SettingUI::InvokeByName(const std::string& name) {
    if (name == "CloseSetting") return CloseSetting(), true;
    if (name == "ClickChangeSound") return ClickChangeSound(), true;
    if (name == "ClickChangeFx") return ClickChangeFx(), true;
    if (name == "ClickChangeReduceMotion") return ClickChangeReduceMotion(), true;
    if (name == "ClickChangeHighContrast") return ClickChangeHighContrast(), true;
    if (name == "Show") return Show(), true;
    return GameUI::InvokeByName(name);
}

void SettingUI::Awake() {
    CheckSound();
    CheckFx();
    CheckDesktop();
}

void SettingUI::Show() {
    GameUI::Show();
    if (LanguageController* lc = LanguageController::instance) {
        if (auto* l = textOfOption.get()) lc->SetText(*l, Type_Of_Text::ui, 1);
        if (auto* l = textOfSound.get()) lc->SetText(*l, Type_Of_Text::ui, 2);
        if (auto* l = textOfFX.get()) lc->SetText(*l, Type_Of_Text::ui, 3);
        if (auto* l = textOfReduceMotion.get()) lc->SetText(*l, Type_Of_Text::ui, kUiRowReduceMotion);
        if (auto* l = textOfHighContrast.get()) lc->SetText(*l, Type_Of_Text::ui, kUiRowHighContrast);
    }
    if (auto* t = tweenPosition.get()) SlideIn(*t);
}

void SettingUI::CloseSetting() {
    if (auto* t = tweenPosition.get())
        SlideOut(*t, *this);
    else
        Invoke("Hide", kPanelHideDelay);
    if (Game* game = Game::Instance()) game->PlayFXButton();
}

void SettingUI::CheckSound() {
    if (auto* knob = thanhTruotSound.get())
        knob->transform().localPosition = {save::DataPlayer::Sound() ? kKnobOn : -kKnobOn, 0, 0};
    if (Game* game = Game::Instance()) game->OnOffSound();
}

void SettingUI::CheckFx() {
    if (auto* knob = thanhTruotFx.get())
        knob->transform().localPosition = {save::DataPlayer::Fx() ? kKnobOn : -kKnobOn, 0, 0};
}

void SettingUI::ClickChangeSound() {
    save::DataPlayer::SetSound(!save::DataPlayer::Sound());
    CheckSound();
    if (Game* game = Game::Instance()) game->PlayFXButton();
}

void SettingUI::ClickChangeFx() {
    save::DataPlayer::SetFx(!save::DataPlayer::Fx());
    CheckFx();
    // Obeys the new value: switching effects on clicks, switching them off is silent.
    if (Game* game = Game::Instance()) game->PlayFXButton();
}

void SettingUI::CheckDesktop() {
    auto place = [](const Ref<engine::GameObject>& knob, bool on) {
        if (auto* k = knob.get()) k->transform().localPosition = {on ? kKnobOn : -kKnobOn, 0, 0};
    };
    place(thanhTruotReduceMotion, save::DesktopSettings::ReduceMotion());
    place(thanhTruotHighContrast, save::DesktopSettings::HighContrast());
}

void SettingUI::ClickChangeReduceMotion() {
    save::DesktopSettings::ToggleReduceMotion();
    CheckDesktop();
    if (Game* game = Game::Instance()) game->PlayFXButton();
}

void SettingUI::ClickChangeHighContrast() {
    save::DesktopSettings::ToggleHighContrast();
    CheckDesktop();
    if (Game* game = Game::Instance()) game->PlayFXButton();
}

}  // namespace crease
