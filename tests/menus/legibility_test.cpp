// What a player must be able to read: the chosen language's caption on its
// face, the switches' state, long captions at full size, labels centred in
// their plates in every script, the loading caption in the middle.
#include <cmath>

#include "engine/ui/ui.h"
#include "menu_fixture.h"
#include "menus/loading_scene.h"
#include "save/data_player.h"
#include "save/desktop_settings.h"

namespace crease::testing {
namespace {

double Linear(float c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// The weights add up to 1, so white gives 1 and black gives 0. Alpha is left out: a translucent
// colour is measured as if it were opaque.
double Luminance(engine::Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}
// Follows the WCAG contrast ratio, from 1 for equal colours to 21 for black on white (1.05 /
// 0.05). Taking max and min makes the order of the arguments irrelevant, and the 0.05 keeps the
// divisor above zero for black.
double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Stored values for a start that stays at the main menu: with PlayingMap past level 1 no level
// starts by itself, so the tests can click the menu's buttons.
MenuOptions AtMenu() {
    MenuOptions o;
    o.stored = [](engine::KeyValueStore& s) {
        s.SetInt("PlayingMap", 2);
        s.SetInt("IsRunOnceTIme", 1);
    };
    return o;
}

// Goes through each pair of chosen and shown language, since choosing one can recolour the others.
// Colours are therefore read again after each SelectThis.
TEST(LanguagePanel, EveryCaptionReadsOnItsFaceAtLeastFourAndAHalfToOne) {
    MenuFixture f(AtMenu());
    f.Step(1);
    MenuFixture::Click(*f.world.Find("UI Root/MainMenuUI/Panel/Language"));
    auto* panel = f.Find<SelectLanguageUI>();
    for (auto& chosen : panel->btn_SelectLanguage) {
        chosen->SelectThis();
        for (auto& b : panel->btn_SelectLanguage) {
            const auto* face = b->gameObject().GetComponent<engine::ui::SpriteWidget>();
            const engine::Color caption = b->textOfLanguage->color;
            // 4.5 to 1 is the WCAG AA minimum for text of normal size.
            EXPECT_GE(Contrast(caption, face->color), 4.5)
                << static_cast<int>(b->language) << " with " << static_cast<int>(chosen->language)
                << " chosen";
        }
    }
}

TEST(SettingsPanel, ASwitchThatIsOnHasItsTrackFilled) {
    MenuFixture f(AtMenu());
    f.Step(1);
    auto* s = f.Find<SettingUI>();
    // The track is the knob's parent object, so the knob must stay a direct child of the sprite
    // that gets filled.
    auto track = [](const Ref<engine::GameObject>& knob) {
        return knob->parent()->GetComponent<engine::ui::SpriteWidget>()->color;
    };
    // Music and effects start on, the desktop switches off.
    EXPECT_EQ(track(s->thanhTruotSound), SettingUI::kTrackOn);
    EXPECT_EQ(track(s->thanhTruotReduceMotion), SettingUI::kTrackOff);
    // Each click flips its switch, so the two end in the opposite states and both directions of
    // the change are covered.
    s->ClickChangeSound();
    s->ClickChangeReduceMotion();
    EXPECT_EQ(track(s->thanhTruotSound), SettingUI::kTrackOff);
    EXPECT_EQ(track(s->thanhTruotReduceMotion), SettingUI::kTrackOn);
    // The white knob reads on both tracks.
    const engine::Color knob =
        s->thanhTruotSound->GetComponent<engine::ui::SpriteWidget>()->color;
    EXPECT_GE(Contrast(knob, SettingUI::kTrackOn), 2.5);
    s->ClickChangeReduceMotion();  // the stored desktop setting is shared: put it back
}

struct CaptionCase {
    save::Language language;
    const char* object;  // under the settings card, or a language button's caption
};

TEST(SettingsPanel, LongCaptionsWrapToTwoLinesAtFullSize) {
    const CaptionCase cases[] = {
        {save::Language::German, "UI Root/SettingUI/Panel/Slide/ReduceMotion"},
        {save::Language::Vietnamese, "UI Root/SettingUI/Panel/Slide/Fx"},
        {save::Language::Vietnamese, "UI Root/SettingUI/Panel/Slide/HighContrast"},
        {save::Language::English,
         "UI Root/SelectLanguageUI/Panel/Slide/Lang_Bahasa Indonesia/Caption"},
    };
    for (const CaptionCase& c : cases) {
        // A new fixture for each case, so no open panel carries over. The language is set after it
        // is built and before the first step.
        MenuFixture f(AtMenu());
        save::DataPlayer::SetGameLanguage(c.language);
        f.Step(1);
        // The path itself tells which panel must be opened: captions under SelectLanguageUI need
        // the Language button, the others the Setting button.
        const bool languages = std::string(c.object).find("SelectLanguageUI") != std::string::npos;
        MenuFixture::Click(
            *f.world.Find(languages ? "UI Root/MainMenuUI/Panel/Language" : "UI Root/MainMenuUI/Panel/Setting"));
        f.Step(30);
        engine::GameObject* o = f.world.Find(c.object);
        ASSERT_NE(o, nullptr) << c.object;
        auto* label = o->GetComponent<engine::ui::Label>();
        const engine::Vector2 printed = label->printedSize();
        EXPECT_LE(printed.x, label->maxWidth + 0.5f) << label->text;     // no shrinking
        // At a font size of 40 this asks for more than 72 units of height, which an ordinary
        // single line does not reach.
        EXPECT_GT(printed.y, label->fontSize * 1.8f) << label->text;     // two lines
        // The rectangle covered is as tall as the printed text, so the label is drawn at scale 1.
        EXPECT_NEAR(label->LocalRect().height(), printed.y, 1e-3) << label->text;
    }
}

// The scale a label is drawn at (its printed size against what it covers).
float DrawnScale(const engine::ui::Label& label) {
    // 1 means full size; text printed 50 high that covers 40 gives 0.8. The label must have
    // printed something, or the divisor is zero.
    return label.LocalRect().height() / label.printedSize().y;
}

// In every language the settings' four captions are drawn at one size, and so
// are the ten languages' names, which wrap alike: "Bahasa Melayu" was drawn
// smaller on one line while "Bahasa Indonesia" wrapped.
TEST(SettingsPanel, CaptionsOfOneKindShareOneSizeInEveryLanguage) {
    const char* settings[] = {"Music", "Fx", "ReduceMotion", "HighContrast"};
    for (int language = 0; language < save::kLanguageCount; ++language) {
        MenuFixture f(AtMenu());
        save::DataPlayer::SetGameLanguage(language);
        f.Step(1);
        MenuFixture::Click(*f.world.Find("UI Root/MainMenuUI/Panel/Setting"));
        f.Step(30);
        // Starts again at null for each language: captions are compared within one language, and
        // the common size may differ between languages.
        const engine::ui::Label* first = nullptr;
        for (const char* name : settings) {
            engine::GameObject* o =
                f.world.Find(std::string("UI Root/SettingUI/Panel/Slide/") + name);
            ASSERT_NE(o, nullptr) << name;
            const auto* label = o->GetComponent<engine::ui::Label>();
            // Shrinking is allowed here, unlike in the test above, so the width checked is the one
            // covered after scaling.
            EXPECT_LE(label->LocalRect().width(), label->maxWidth + 0.5f) << label->text;
            if (!first) first = label;
            EXPECT_NEAR(DrawnScale(*label), DrawnScale(*first), 1e-3)
                << label->text << " beside " << first->text;
        }
    }
    MenuFixture f(AtMenu());
    save::DataPlayer::SetGameLanguage(save::Language::English);
    f.Step(1);
    MenuFixture::Click(*f.world.Find("UI Root/MainMenuUI/Panel/Language"));
    f.Step(30);
    const std::string card = "UI Root/SelectLanguageUI/Panel/Slide/";
    // Gives null for a missing object instead of dereferencing it, so callers must assert the
    // result before using it.
    auto caption = [&](const char* name) {
        engine::GameObject* o = f.world.Find(card + "Lang_" + name + "/Caption");
        return o ? o->GetComponent<engine::ui::Label>() : nullptr;
    };
    const engine::ui::Label* malay = caption("Bahasa Melayu");
    const engine::ui::Label* indonesian = caption("Bahasa Indonesia");
    ASSERT_TRUE(malay && indonesian);
    EXPECT_EQ(malay->lineCount(), 2);
    EXPECT_EQ(indonesian->lineCount(), 2);
    for (const char* name : {"English", "Deutsch", "Tiếng Việt", "Bahasa Melayu"}) {
        const engine::ui::Label* l = caption(name);
        ASSERT_NE(l, nullptr) << name;
        EXPECT_NEAR(DrawnScale(*l), DrawnScale(*indonesian), 1e-3) << name;
    }
}

// The middle of the glyphs a label drew, in screen pixels (y down).
float InkMiddle(engine::World& world, const engine::ui::Label& label) {
    // Lays out a fresh draw list and takes the first command that uses this label's texture, so
    // the label must be visible and its texture not shared with one drawn earlier.
    engine::DrawList list;
    engine::ui::Draw(world, list);
    for (const engine::DrawCommand& c : list.commands) {
        if (c.texture != label.texture()) continue;
        const engine::Image& image = c.texture->image();
        int top = -1, bottom = -1;
        // Scans rows from the top for a pixel with alpha above 40 of 255, so faint edges don't
        // count as ink. One such pixel settles the row.
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] > 40) {
                    if (top < 0) top = y;
                    // One past the last inked row, so that top and bottom enclose the ink.
                    bottom = y + 1;
                    break;
                }
        float y0 = 1e9f, y1 = -1e9f;
        for (const auto& v : c.vertices) {
            y0 = std::min(y0, v.y);
            y1 = std::max(y1, v.y);
        }
        // Screen pixels per image row. For a quad from 100 to 150 and an image of 100 rows, k is
        // 0.5; ink from top 20 to bottom 60 has its middle at row 40, which is 120 on screen.
        const float k = (y1 - y0) / static_cast<float>(image.height);
        return y0 + (top + bottom) / 2.0f * k;
    }
    ADD_FAILURE() << "nothing drawn for " << label.text;
    return 0;
}

TEST(Plates, LabelsSitInTheMiddleInEveryScript) {
    for (save::Language language :
         {save::Language::English, save::Language::Hindi, save::Language::Japanese}) {
        MenuFixture f(AtMenu());
        save::DataPlayer::SetGameLanguage(language);
        f.Step(1);
        MenuFixture::Click(*f.world.Find("UI Root/MainMenuUI/Panel/Setting"));
        f.Step(30);
        for (const char* name : {"Title", "Music", "Fx"}) {
            auto* label = f.world.Find(std::string("UI Root/SettingUI/Panel/Slide/") + name)
                              ->GetComponent<engine::ui::Label>();
            // The label's own origin stands for the middle of its row. It is taken through design
            // space to screen pixels, the unit InkMiddle returns.
            const engine::Vector3 origin = label->DesignMatrix().MultiplyPoint({0, 0, 0});
            const float middle = label->root()->DesignToScreen({origin.x, origin.y}).y;
            // Devanagari drew 15-20 px high of its row; now within 2 px.
            EXPECT_NEAR(InkMiddle(f.world, *label), middle, 2.0f)
                << label->text << " (" << static_cast<int>(language) << ")";
        }
    }
}

TEST(LoadingScene, TheCaptionWithAllItsDotsIsCentred) {
    for (save::Language language : {save::Language::English, save::Language::Hindi}) {
        MenuOptions o;
        o.fromLoadingScene = true;
        // The language goes through the store here, so it is in place when the loading scene
        // starts. It is captured by value because the function runs later, from the fixture.
        o.stored = [language](engine::KeyValueStore& s) {
            s.SetInt("IsRunOnceTIme", 1);
            s.SetInt("GameLanguage", static_cast<int>(language));
        };
        MenuFixture f(o);
        auto* loading = f.Find<LoadingScene>();
        ASSERT_NE(loading, nullptr);
        // Until the caption shows four dots.
        ASSERT_TRUE(f.StepUntil([&] { return loading->label->text.ends_with(" ...."); }, 120));
        const engine::ui::Label& caption = *loading->label;
        const engine::ui::Rect r = caption.LocalRect();
        // Both edges are measured from the parent's origin, which is taken as the centre.
        const float left = caption.transform().localPosition.x + r.xMin;
        const float right = caption.transform().localPosition.x + r.xMax;
        // The sum is twice the distance from the centre, so a tolerance of 2 allows 1 unit: edges
        // at -150 and 151 add up to 1, half a unit off.
        EXPECT_NEAR(left + right, 0, 2.0f) << caption.text;
        EXPECT_EQ(caption.alignment, engine::ui::HAlign::Left);  // the dots never move the word
    }
}

}  // namespace
}  // namespace crease::testing
