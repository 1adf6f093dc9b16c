// The settings and language panels: switches, click sounds, slides, and
// the language buttons.
#include "engine/log.h"
#include "engine/motion.h"
#include "engine/ui/font_catalogue.h"
#include "menu_fixture.h"
#include "save/data_player.h"
#include "save/desktop_settings.h"

namespace crease::testing {
namespace {

// Each test builds its own menu world from a handful of stored preferences, presses buttons or
// calls a panel's handlers directly, steps frames, and then compares what is on screen with what
// was stored and which sounds were asked for. Audio events, the log and font availability are
// reached through static or free functions, not through the fixture. Tests that count clicks
// therefore clear the events just before the press, and tests that take a font away put it back on
// leaving. The setup lambda captures both flags by value because it runs after this function has
// returned.
MenuOptions AtMenu(bool sound, bool fx) {
    MenuOptions o;
    o.stored = [sound, fx](engine::KeyValueStore& s) {
        s.SetInt("PlayingMap", 2);
        // The key has to keep this odd capital I; a tidied spelling would be a different key.
        s.SetInt("IsRunOnceTIme", 1);
        s.SetInt("Sound", sound ? 1 : 0);
        s.SetInt("Fx", fx ? 1 : 0);
    };
    return o;
}

TEST(SettingsPanel, KnobsStartAtTheStoredSettings) {
    // All four pairs are tried so that crossed wiring shows: with sound on and effects off, the
    // knobs must stand at 95 and -95, not the other way round.
    for (bool sound : {false, true})
        for (bool fx : {false, true}) {
            MenuFixture f(AtMenu(sound, fx));
            auto* s = f.Find<SettingUI>();
            EXPECT_EQ(s->thanhTruotSound->transform().localPosition,
                      (engine::Vector3{sound ? 95.0f : -95.0f, 0, 0}));
            EXPECT_EQ(s->thanhTruotFx->transform().localPosition,
                      (engine::Vector3{fx ? 95.0f : -95.0f, 0, 0}));
        }
}

TEST(SettingsPanel, TogglesMoveTheKnobsAndClickOnlyWhenEffectsAreOn) {
    // The sign of knobAfter also gives the expected stored value: 95 means on, -95 means off.
    struct Case {
        const char* name;
        bool sound, fx;
        const char* button;  // under the panel's card
        float knobAfter;
        bool clicks;
    };
    // The names describe the state after the press. Whether it clicks depends on the effects
    // setting once changed: turning effects off is silent, turning them on is heard.
    const Case cases[] = {
        {"music off, effects on", true, true, "MusicSwitch", -95, true},
        {"music on, effects off", false, false, "MusicSwitch", 95, false},
        {"effects off", true, true, "FxSwitch", -95, false},
        {"effects on", true, false, "FxSwitch", 95, true},
    };
    for (const Case& c : cases) {
        MenuFixture f(AtMenu(c.sound, c.fx));
        f.Step(1);
        auto* s = f.Find<SettingUI>();
        MenuFixture::Click(*f.world.Find("UI Root/MainMenuUI/Panel/Setting"));
        EXPECT_TRUE(MenuFixture::IsOpen(s));
        // Opening the panel was a button press too, so its sound is dropped here and only the
        // switch is counted.
        engine::Audio::ClearEvents();
        engine::GameObject* sw =
            f.world.Find(std::string("UI Root/SettingUI/Panel/Slide/") + c.button);
        // The next step dereferences the switch, so a missing one ends the whole test, later cases
        // included.
        ASSERT_NE(sw, nullptr) << c.name;
        MenuFixture::Click(*sw);
        const bool music = std::string(c.button) == "MusicSwitch";
        const engine::GameObject* knob = music ? s->thanhTruotSound.get() : s->thanhTruotFx.get();
        EXPECT_EQ(knob->transform().localPosition.x, c.knobAfter) << c.name;
        EXPECT_EQ(music ? save::DataPlayer::Sound() : save::DataPlayer::Fx(), c.knobAfter > 0)
            << c.name;
        EXPECT_EQ(f.SoundCount("sfx_button"), c.clicks ? 1 : 0) << c.name;
    }
}

TEST(SettingsPanel, TheDesktopSwitchesStoreTheirSettingsAndMoveTheirKnobs) {
    MenuFixture f(AtMenu(true, true));
    auto* s = f.Find<SettingUI>();
    // Both knobs are dereferenced below, so the test stops here if either reference is unset.
    ASSERT_TRUE(s->thanhTruotReduceMotion && s->thanhTruotHighContrast);
    // AtMenu stores nothing for this switch, so the left position shows that reduced motion starts
    // off.
    EXPECT_EQ(s->thanhTruotReduceMotion->transform().localPosition.x, -95.0f);
    s->ClickChangeReduceMotion();
    EXPECT_TRUE(save::DesktopSettings::ReduceMotion());
    // The switch must reach the engine's own flag as well as the stored setting.
    EXPECT_TRUE(engine::ReduceMotion());
    EXPECT_EQ(s->thanhTruotReduceMotion->transform().localPosition.x, 95.0f);
    s->ClickChangeHighContrast();
    EXPECT_TRUE(save::DesktopSettings::HighContrast());
    EXPECT_EQ(s->thanhTruotHighContrast->transform().localPosition.x, 95.0f);
    // A second press has to undo the first, which shows that the handler toggles instead of only
    // switching on.
    s->ClickChangeReduceMotion();
    EXPECT_FALSE(engine::ReduceMotion());
}

TEST(SettingsPanel, TurningTheMusicOffStopsIt) {
    MenuFixture f(AtMenu(true, true));
    f.Step(1);
    f.Find<SettingUI>()->ClickChangeSound();
    bool stopped = false;
    // The flag stays true once a stop is seen, so other events may come before or after it.
    for (const auto& e : engine::Audio::Events()) stopped = e.kind == "stop" ? true : stopped;
    EXPECT_TRUE(stopped);
    // The event shows that a stop was requested; this shows that the game's music source really
    // fell silent.
    EXPECT_FALSE(Game::Instance()->Sound->isPlaying());
}

TEST(SettingsPanel, SlidesInFromAboveAndHidesByName0_2SecondsAfterClosing) {
    MenuFixture f(AtMenu(true, true));
    f.Step(1);
    auto* s = f.Find<SettingUI>();
    s->Show();
    engine::GameObject& slide = s->tweenPosition->gameObject();
    // Checked before any frame runs: Show itself must put the slide at its starting height, or the
    // panel would flash in place first.
    EXPECT_EQ(slide.transform().localPosition, (engine::Vector3{0, 1600, 0}));
    // Half a second at 60 frames a second, enough for the slide to come to rest at exactly zero.
    f.Step(30);
    EXPECT_EQ(slide.transform().localPosition, (engine::Vector3{0, 0, 0}));
    engine::Audio::ClearEvents();
    s->CloseSetting();
    EXPECT_EQ(f.SoundCount("sfx_button"), 1);
    f.Step(6);  // 0.1 s
    EXPECT_TRUE(MenuFixture::IsOpen(s));
    // The slide came from above but leaves below, so y is negative here instead of climbing back
    // towards 1600.
    EXPECT_LT(slide.transform().localPosition.y, 0);  // on its way down
    // With the 6 frames before, 14 have run, about 0.233 s.
    f.Step(8);                                        // past 0.2 s
    EXPECT_FALSE(MenuFixture::IsOpen(s));
}

TEST(LanguagePanel, ChoosingJapaneseRecoloursTheButtonsAndRetitlesThePanel) {
    MenuFixture f(AtMenu(true, true));
    f.Step(1);
    MenuFixture::Click(*f.world.Find("UI Root/MainMenuUI/Panel/Language"));
    auto* panel = f.Find<SelectLanguageUI>();
    ASSERT_TRUE(MenuFixture::IsOpen(panel));
    // The size is checked first because the test indexes the list next.
    ASSERT_EQ(panel->btn_SelectLanguage.size(), 10u);
    engine::Audio::ClearEvents();
    ButtonSelectLanguage* japanese = panel->btn_SelectLanguage[2].get();
    ASSERT_EQ(japanese->language, save::Language::Japanese);
    MenuFixture::Click(japanese->gameObject());
    EXPECT_EQ(save::DataPlayer::GameLanguage(), save::Language::Japanese);
    // Every button is checked, not just the pressed one, so a highlight or tick left on the
    // previous language fails.
    for (auto& ref : panel->btn_SelectLanguage) {
        const bool chosen = ref.get() == japanese;
        const engine::Color c = ref->textOfLanguage->color;
        const engine::Color want =
            chosen ? engine::Color::FromRGB(255, 252, 34) : engine::Color::FromRGB(82, 53, 31);
        // One step of an 8-bit colour is about 0.0039, so this tolerance forgives rounding but not
        // a neighbouring shade.
        EXPECT_NEAR(c.r, want.r, 1e-3);
        EXPECT_NEAR(c.g, want.g, 1e-3);
        EXPECT_NEAR(c.b, want.b, 1e-3);
        EXPECT_EQ(ref->greenTick->gameObject().activeSelf(), chosen);
    }
    LanguageController* lc = LanguageController::instance;
    EXPECT_EQ(panel->textOfLanguage->text, lc->GetText(Type_Of_Text::ui, 17));
    // The literal guards the table itself: comparing only with GetText would pass even if the row
    // held the wrong words.
    EXPECT_EQ(panel->textOfLanguage->text, "言語");
    EXPECT_EQ(panel->textOfLanguage->font, lc->JapaneseFont);
    EXPECT_EQ(f.SoundCount("sfx_button"), 0);  // choosing a language is silent
}

TEST(LanguagePanel, EachButtonIsCaptionedInItsOwnLanguageAndFont) {
    MenuFixture f(AtMenu(true, true));
    auto* panel = f.Find<SelectLanguageUI>();
    LanguageController* lc = LanguageController::instance;
    // The order matters: entry i is compared with button i, so moving a button in the panel means
    // moving its row here.
    const std::pair<save::Language, const char*> expected[] = {
        {save::Language::English, "English"},
        {save::Language::German, "Deutsch"},
        {save::Language::Japanese, "日本語"},
        {save::Language::Korean, "한국어"},
        {save::Language::Portuguese, "Português"},
        {save::Language::Turkish, "Türkçe"},
        {save::Language::Vietnamese, "Tiếng Việt"},
        {save::Language::Hindi, "हिन्दी"},
        {save::Language::Malay, "Bahasa Melayu"},
        {save::Language::Indonesian, "Bahasa Indonesia"}};
    for (size_t i = 0; i < 10; ++i) {
        ButtonSelectLanguage* b = panel->btn_SelectLanguage[i].get();
        EXPECT_EQ(b->language, expected[i].first);
        EXPECT_EQ(b->textOfLanguage->text, expected[i].second);
        // Each button must point back to this panel.
        EXPECT_EQ(b->SelectLanguageUI.get(), panel);
    }
    EXPECT_EQ(panel->btn_SelectLanguage[3]->textOfLanguage->font, lc->KoreanFont);
    EXPECT_EQ(panel->btn_SelectLanguage[7]->textOfLanguage->font, lc->HindiFont);
}

// A language whose font is missing keeps its button, named in English in the
// Latin font and faded, and pressing it changes nothing.
TEST(LanguagePanel, ALanguageWithoutItsFontIsListedButCannotBeChosen) {
    // A destructor puts the font back even when an ASSERT returns early. It is declared before the
    // fixture, so it runs after the fixture is gone.
    struct Restore {
        ~Restore() { engine::ui::SetFontAvailable(engine::ui::FontRole::Japanese, true); }
    } restore;
    // This comes before the fixture so that the panel is built with the font already missing.
    engine::ui::SetFontAvailable(engine::ui::FontRole::Japanese, false);
    MenuFixture f(AtMenu(true, true));
    f.Step(1);
    MenuFixture::Click(*f.world.Find("UI Root/MainMenuUI/Panel/Language"));
    auto* panel = f.Find<SelectLanguageUI>();
    ASSERT_TRUE(MenuFixture::IsOpen(panel));
    ButtonSelectLanguage* japanese = panel->btn_SelectLanguage[2].get();
    ASSERT_EQ(japanese->language, save::Language::Japanese);
    EXPECT_EQ(japanese->textOfLanguage->text, "Japanese");
    EXPECT_EQ(japanese->textOfLanguage->font,
              engine::ui::CataloguedFace(engine::ui::FontRole::LatinRegular));
    EXPECT_LT(japanese->textOfLanguage->color.a, 0.5f);
    MenuFixture::Click(japanese->gameObject());
    // AtMenu stores no language, so English is the starting choice and the refused press must
    // leave it there, tick included.
    EXPECT_EQ(save::DataPlayer::GameLanguage(), save::Language::English);
    EXPECT_FALSE(japanese->greenTick->gameObject().activeSelf());
    EXPECT_TRUE(panel->btn_SelectLanguage[0]->greenTick->gameObject().activeSelf());
    EXPECT_EQ(engine::Log::Count("language 2 cannot be chosen: its font is missing"), 1u);
    // Korean, whose font is there, is chosen as ever.
    MenuFixture::Click(panel->btn_SelectLanguage[3]->gameObject());
    EXPECT_EQ(save::DataPlayer::GameLanguage(), save::Language::Korean);
}

// A stored language whose font went missing shows in English, and stays stored.
TEST(LanguagePanel, AStoredLanguageWithoutItsFontShowsEnglish) {
    // As above, the font returns on every way out of the test, after the fixture has been
    // destroyed.
    struct Restore {
        ~Restore() { engine::ui::SetFontAvailable(engine::ui::FontRole::Devanagari, true); }
    } restore;
    engine::ui::SetFontAvailable(engine::ui::FontRole::Devanagari, false);
    MenuFixture f(AtMenu(true, true));
    // The language is set after the world is built, so the fallback has to work at the time text
    // and font are asked for.
    save::DataPlayer::SetGameLanguage(save::Language::Hindi);
    LanguageController* lc = LanguageController::instance;
    EXPECT_EQ(lc->GetText(Type_Of_Text::ui, 1), "Settings");
    EXPECT_EQ(lc->GetFont(), lc->EnglishFont);
    // The fallback is for display only; writing English back would lose the player's choice.
    EXPECT_EQ(save::DataPlayer::GameLanguage(), save::Language::Hindi);
}

TEST(LanguagePanel, EscClosesAnOpenPanelWithoutPlaying) {
    MenuFixture f(AtMenu(true, true));
    f.Step(1);
    auto* panel = f.Find<SelectLanguageUI>();
    panel->Show();
    f.PressKey(engine::Key::Escape);
    // A quarter of a second, to let the panel finish closing.
    f.Step(15);
    EXPECT_FALSE(MenuFixture::IsOpen(panel));
    // Esc must be used up by the panel: the main menu stays open and no level starts.
    EXPECT_TRUE(MenuFixture::IsOpen(f.Find<MainMenuUI>()));
    EXPECT_FALSE(Game::Instance()->playingMap);
}

}  // namespace
}  // namespace crease::testing
