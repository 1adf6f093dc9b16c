/*
 * Runs the settings panel, whose switches mirror saved values. A click flips the saved value
 * first, then a Check method reads it back, redraws the switch and, where needed, passes the value
 * on to the game or the focus ring. Awake runs the same Check methods, so saved choices take
 * effect without a click. Show only refreshes the texts and slides the panel in.
 */
#include "menus/setting_ui.h"

#include "engine/focus_ring.h"
#include "localisation/language_controller.h"
#include "engine/ui/sprite_widget.h"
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
    // The delayed "Hide" from CloseSetting is not matched above, so it goes to the base class.
    return GameUI::InvokeByName(name);
}

void SettingUI::Awake() {
    CheckSound();
    CheckFx();
    CheckDesktop();
}

void SettingUI::Show() {
    GameUI::Show();
    // Set on each opening, so a language changed in between shows up; without a controller the
    // labels keep their text.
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
    // SlideOut schedules the hide itself, so only the branch without a tween has to do it, with
    // the same delay.
    if (auto* t = tweenPosition.get())
        SlideOut(*t, *this);
    else
        Invoke("Hide", kPanelHideDelay);
    if (Game* game = Game::Instance()) game->PlayFXButton();
}

void SettingUI::ShowSwitch(engine::GameObject* knob, bool on) {
    if (!knob) return;
    // The knob moves about the centre of its parent, the track: x is 95 when on and -95 when off.
    knob->transform().localPosition = {on ? kKnobOn : -kKnobOn, 0, 0};
    if (engine::GameObject* track = knob->parent())
        if (auto* face = track->GetComponent<engine::ui::SpriteWidget>())
            face->color = on ? kTrackOn : kTrackOff;
}

void SettingUI::CheckSound() {
    ShowSwitch(thanhTruotSound.get(), save::DataPlayer::Sound());
    // The game is told here as well as the switch, so Awake also applies the saved sound setting.
    if (Game* game = Game::Instance()) game->OnOffSound();
}

void SettingUI::CheckFx() {
    ShowSwitch(thanhTruotFx.get(), save::DataPlayer::Fx());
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
    // Both switches are redrawn whichever one changed; the second also sets the focus ring's
    // contrast.
    ShowSwitch(thanhTruotReduceMotion.get(), save::DesktopSettings::ReduceMotion());
    ShowSwitch(thanhTruotHighContrast.get(), save::DesktopSettings::HighContrast());
    engine::SetHighContrastFocusRing(save::DesktopSettings::HighContrast());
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
