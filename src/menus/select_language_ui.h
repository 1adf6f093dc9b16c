// The language panel: one button per interface language, each captioned in
// its own language; the current one highlighted with a tick.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite_widget.h"
#include "save/language.h"
#include "screens/game_ui.h"

namespace crease {

class SelectLanguageUI;

class ButtonSelectLanguage : public engine::Component {
    CREASE_COMPONENT(ButtonSelectLanguage, engine::Component, SelectLanguageUI, textOfLanguage,
                     greenTick)
  public:
    save::Language language = save::Language::English;
    Ref<crease::SelectLanguageUI> SelectLanguageUI;
    Ref<engine::ui::Label> textOfLanguage;
    Ref<engine::ui::SpriteWidget> greenTick;

    void SelectThis();
    bool InvokeByName(const std::string& name) override;
};

class SelectLanguageUI : public GameUI {
    CREASE_COMPONENT(SelectLanguageUI, GameUI, textOfLanguage, btn_SelectLanguage, tweenPosition)
  public:
    Ref<engine::ui::Label> textOfLanguage;
    std::vector<Ref<ButtonSelectLanguage>> btn_SelectLanguage;
    engine::Color deSelectColor{0.32156864f, 0.20784314f, 0.12156863f, 1};
    engine::Color SelectedColor{1, 0.9882353f, 0.13333334f, 1};
    // The button faces: the chosen language's caption is yellow, so its face
    // is dark enough to carry it (about 10:1; on the kraft face it was 1.5:1).
    engine::Color deSelectFace = engine::Color::FromRGB(222, 196, 156);
    engine::Color SelectedFace = engine::Color::FromRGB(82, 53, 31);
    Ref<engine::TweenPosition> tweenPosition;

    void Awake() override;  // the buttons learn their panel
    void Show();
    void Hide() { GameUI::Hide(); }
    void DisplayBtn();
    void CheckLanguage(ButtonSelectLanguage& selectedBtn);
    void ClickClose();
    bool InvokeByName(const std::string& name) override;
};

}  // namespace crease
