/*
 * Runs the language panel, from the press on a language button to the stored choice and the
 * repainted buttons. A button passes itself to the panel's CheckLanguage, which refuses a language
 * that is not usable, otherwise saves it and calls DisplayBtn. Show calls DisplayBtn too, so the
 * highlight is brought up to date at each opening. Awake has to link the buttons to the panel
 * first, since an unlinked button does nothing when pressed.
 */
#include "menus/select_language_ui.h"

#include "engine/log.h"
#include "engine/ui/font_catalogue.h"
#include "engine/ui/sprite_widget.h"
#include "localisation/language_controller.h"
#include "menus/sliding_panel.h"
#include "save/data_player.h"

namespace crease {

bool ButtonSelectLanguage::InvokeByName(const std::string& name) {
    if (name == "SelectThis") return SelectThis(), true;
    return false;
}

void ButtonSelectLanguage::SelectThis() {
    if (auto* panel = SelectLanguageUI.get()) panel->CheckLanguage(*this);
}

bool SelectLanguageUI::InvokeByName(const std::string& name) {
    if (name == "ClickClose") return ClickClose(), true;
    if (name == "DisplayBtn") return DisplayBtn(), true;
    if (name == "Show") return Show(), true;
    return GameUI::InvokeByName(name);
}

void SelectLanguageUI::Awake() {
    for (auto& b : btn_SelectLanguage)
        if (auto* btn = b.get()) btn->SelectLanguageUI = this;
}

void SelectLanguageUI::Show() {
    GameUI::Show();
    if (LanguageController* lc = LanguageController::instance)
        if (auto* l = textOfLanguage.get()) lc->SetText(*l, Type_Of_Text::ui, 17);
    if (auto* t = tweenPosition.get()) SlideIn(*t);
    DisplayBtn();
}

namespace {

// A language whose font is missing keeps its button, named in English in the
// Latin font (its own name would not draw) and faded; it cannot be chosen.
const char* EnglishName(save::Language language) {
    using L = save::Language;
    switch (language) {
        case L::Japanese:
            return "Japanese";
        case L::Korean:
            return "Korean";
        case L::Hindi:
            return "Hindi";
        default:
            return "";
    }
}

}  // namespace

void SelectLanguageUI::DisplayBtn() {
    // Read afresh on each repaint, so callers only need to store a new language before calling.
    const save::Language current = ShownLanguage();
    for (auto& b : btn_SelectLanguage) {
        ButtonSelectLanguage* btn = b.get();
        if (!btn) continue;
        const bool selected = btn->language == current;
        const bool usable = LanguageUsable(btn->language);
        if (auto* caption = btn->textOfLanguage.get()) {
            caption->color = selected ? SelectedColor : deSelectColor;
            if (!usable) {
                caption->font = engine::ui::CataloguedFace(engine::ui::FontRole::LatinRegular);
                caption->text = EnglishName(btn->language);
                // Must follow the colour assignment above, which sets alpha back to 1.
                caption->color.a = 0.35f;
            }
        }
        if (auto* face = btn->gameObject().GetComponent<engine::ui::SpriteWidget>())
            face->color = selected ? SelectedFace : deSelectFace;
        // Set in both directions, so the previously chosen button loses its tick in the same pass.
        if (auto* tick = btn->greenTick.get()) tick->gameObject().SetActive(selected);
    }
    if (LanguageController* lc = LanguageController::instance)
        if (auto* l = textOfLanguage.get()) lc->SetText(*l, Type_Of_Text::ui, 17);
}

void SelectLanguageUI::CheckLanguage(ButtonSelectLanguage& selectedBtn) {
    // Buttons of unusable languages can still be pressed, so the refusal happens here, before
    // anything is saved or repainted.
    if (!LanguageUsable(selectedBtn.language)) {
        engine::Log::Info("language " + std::to_string(static_cast<int>(selectedBtn.language)) +
                          " cannot be chosen: its font is missing");
        return;
    }
    save::DataPlayer::SetGameLanguage(selectedBtn.language);
    DisplayBtn();
}

void SelectLanguageUI::ClickClose() {
    // Without a tween there is nothing to slide, so Hide is scheduled by name after
    // kPanelHideDelay instead.
    if (auto* t = tweenPosition.get())
        SlideOut(*t, *this);
    else
        Invoke("Hide", kPanelHideDelay);
}

}  // namespace crease
