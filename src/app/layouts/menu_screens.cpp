// The menus of the game scene: the background and animated backdrop, the
// main menu, the settings and language panels, and the level select. On a
// screen wider than tall each menu lays out on the turned frame, 1920 x 1080
// (engine/ui/landscape_frame.h): the cards turn wide, their rows side by side.
#include "app/layouts/backdrop_pictures.h"
#include "app/layouts/screen_layouts.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween.h"
#include "engine/ui/landscape_frame.h"
#include "engine/ui/ui.h"
#include "localisation/language_controller.h"
#include "menus/daily_ui.h"
#include "menus/exhibit.h"
#include "menus/main_menu_ui.h"
#include "menus/make_puzzle_ui.h"
#include "menus/menu_backdrop.h"
#include "menus/select_language_ui.h"
#include "menus/select_map_frame_ui.h"
#include "menus/select_map_ui.h"
#include "menus/setting_ui.h"
#include "rules/game.h"
#include "screens/background_manager.h"
#include "screens/in_game_ui.h"
#include "screens/video_look.h"

namespace crease {

namespace {

namespace ui = engine::ui;
namespace P = engine::ui::Palette;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::World;

// A screen object (active, so its steps run) with its panel (closed).
template <class Screen>
Screen* MakeScreen(World& world, GameObject* uiRoot, const char* name) {
    GameObject* o = world.CreateObject(name, uiRoot);
    // Switched off before the component is added, so the screen's first steps wait until
    // BuildMenuScreens has linked the screens and turns them on in its chosen order.
    o->SetActive(false);
    auto* screen = o->AddComponent<Screen>();
    GameObject* panel = world.CreateObject("Panel", o);
    // The landscape frame sits on the panel, so whatever is built under the panel lays out on the
    // turned frame without further setup.
    panel->AddComponent<ui::LandscapeFrame>();
    panel->SetActive(false);
    screen->Panel = panel;
    return screen;
}

// In landscape the widget sits at `at` from its parent's centre.
void LandscapeAt(ui::Widget* w, Vector2 at, float scale = 1, Vector2 size = {}) {
    // Callers leave the size empty where landscape changes just the place or the scale. The anchor
    // is the centre in both directions, so a widget that must hold to a screen edge sets its
    // landscape field directly, as the level select's header does.
    w->landscape = {true, {ui::AnchorX::Centre, ui::AnchorY::Middle, at}, size, scale};
}

// The button makers return the Button component, while the landscape placement belongs to the
// widget on the same object. This gets from one to the other.
ui::Widget* WidgetOf(GameObject* o) {
    return o->GetComponent<ui::Widget>();
}

ui::Label* Caption(World& world, GameObject* parent, const char* name, int size, Vector3 at,
                   engine::Color color = P::kInk) {
    // The text starts empty. Callers store the label in a field of their screen, tile or exhibit,
    // and the wording has to be set through that field.
    return ui::MakeLabel(world, parent, name, "", size, color, ui::Theme::Get().regular, at);
}

// The keyboard focus of a panel: its buttons in drawing order, starting on
// `first` (none: the first of them).
ui::FocusScope* Focus(GameObject* panel, ui::Button* first = nullptr) {
    auto* scope = panel->AddComponent<ui::FocusScope>();
    scope->initial = first;
    return scope;
}

// A full-screen shade that keeps presses off what lies behind a dialog.
void Shade(World& world, GameObject* panel) {
    auto* shade = ui::MakeObject(world, panel, "Shade")->AddComponent<ui::SpriteWidget>();
    shade->color = {0.2f, 0.12f, 0.05f, 0.45f};
    // Stretched both ways, so the shade reaches the edges whatever the shape of the screen.
    shade->anchor = {ui::AnchorX::Stretch, ui::AnchorY::Stretch, {}};
    shade->blocksPointer = true;
    // Below the default depth, so the shade lies under the dialog's own card and buttons and does
    // not take their presses.
    shade->depth = -1;
}

// The card that slides, with its position tween.
GameObject* SlidingCard(World& world, GameObject* panel, Vector2 size,
                        engine::TweenPosition** tween, Vector2 landscapeSize = {}) {
    // Returns the sliding object, not the card. The caller gets the tween through the out
    // parameter, to store in its screen; duration and curve are set here, the end points are not.
    GameObject* slide = ui::MakeObject(world, panel, "Slide");
    *tween = slide->AddComponent<engine::TweenPosition>();
    (*tween)->duration = 0.25f;
    (*tween)->curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The card is a child of the sliding object, and callers add their captions and buttons beside
    // it under the same parent. The tween therefore moves one object and the dialog's whole
    // content goes along.
    ui::SpriteWidget* card = ui::MakePanel(world, slide, "Card", size, P::kCard);
    // A width of zero, the default, means the card has no landscape layout of its own.
    if (landscapeSize.x > 0) LandscapeAt(card, {0, 0}, 1, landscapeSize);
    return slide;
}

// Picks the font that draws a language's own name. The language controller's fonts come first; the
// theme's fonts serve when there is no controller yet or the language has no case in the first
// switch.
engine::FontFace FontOf(save::Language language) {
    const ui::Theme& t = ui::Theme::Get();
    if (LanguageController* lc = LanguageController::instance) switch (language) {
            case save::Language::English:
                return lc->EnglishFont;
            case save::Language::German:
                return lc->GermanFont;
            case save::Language::Japanese:
                return lc->JapaneseFont;
            case save::Language::Korean:
                return lc->KoreanFont;
            case save::Language::Portuguese:
                return lc->PortugueseFont;
            case save::Language::Turkish:
                return lc->TurkishFont;
            case save::Language::Vietnamese:
                return lc->VietnameseFont;
            case save::Language::Hindi:
                return lc->HindiFont;
            case save::Language::Malay:
                return lc->MalayFont;
            case save::Language::Indonesian:
                return lc->IndonesianFont;
        }
    // The theme has separate fonts here for Japanese, Korean and Hindi. Other languages share the
    // regular one: without a controller, Vietnamese and Turkish both end in the default case.
    switch (language) {
        case save::Language::Japanese:
            return t.japanese;
        case save::Language::Korean:
            return t.korean;
        case save::Language::Hindi:
            return t.devanagari;
        default:
            return t.regular;
    }
}

// Each language's name in that language.
struct LanguageName {
    save::Language language;
    const char* name;
};
// The order here is the order on the panel: entries at even positions go left and the next one
// right, so each pair forms a row. Adding an entry also needs a case in FontOf if it has a font of
// its own.
constexpr LanguageName kLanguageNames[] = {
    {save::Language::English, "English"},       {save::Language::German, "Deutsch"},
    {save::Language::Japanese, "日本語"},       {save::Language::Korean, "한국어"},
    {save::Language::Portuguese, "Português"},  {save::Language::Turkish, "Türkçe"},
    {save::Language::Vietnamese, "Tiếng Việt"}, {save::Language::Hindi, "हिन्दी"},
    {save::Language::Malay, "Bahasa Melayu"},   {save::Language::Indonesian, "Bahasa Indonesia"},
};

// Builds the backdrop under a UI root of its own, apart from the menus' root, because it has to be
// drawn behind the level's sheet while the menus are drawn with the rest of the UI.
BackgroundManager* BuildBackground(World& world) {
    GameObject* root = world.CreateObject("Background Root");
    auto* bgRoot = root->AddComponent<ui::UIRoot>();
    bgRoot->drawBehindWorld = true;
    bgRoot->sortOrder = -10;
    GameObject* o = world.CreateObject("BackgroundManager", root);
    // Stays off until BuildMenuScreens turns it on, ahead of the screens.
    o->SetActive(false);
    auto* manager = o->AddComponent<BackgroundManager>();
    auto* picture = ui::MakeObject(world, o, "BackGround")->AddComponent<ui::SpriteWidget>();
    // Stretched over the visible area: the in-level paper is plain, so any
    // screen shape shows the same colour at its edges.
    picture->anchor = {ui::AnchorX::Stretch, ui::AnchorY::Stretch, {}};
    manager->selectMap = SelectMapBackground();
    manager->Ingame = IngameBackground();
    // The in-level paper is the picture shown until the manager chooses another, so a start
    // straight into a level already has its background.
    picture->sprite = manager->Ingame;
    manager->backGround = picture;
    GameObject* backdrop = ui::MakeObject(world, o, "MainMenuBackdrop");
    auto* skeleton = backdrop->AddComponent<engine::skeleton::SkeletonAnimation>();
    skeleton->skeleton = MenuBackdrop();
    // Above the still picture, which keeps the default depth.
    skeleton->depth = 1;
    backdrop->SetActive(false);
    manager->mainMenu = skeleton;
    return manager;
}

// Builds the settings dialog: a shade, then a sliding card with four switch rows and a close
// button. Each row is made by one lambda, and the captions and knobs it returns are stored in the
// screen's fields.
SettingUI* BuildSettings(World& world, GameObject* uiRoot) {
    auto* s = MakeScreen<SettingUI>(world, uiRoot, "SettingUI");
    GameObject* panel = s->Panel.get();
    Shade(world, panel);
    engine::TweenPosition* tween = nullptr;
    GameObject* card = SlidingCard(world, panel, {880, 1220}, &tween, {880, 1000});
    s->tweenPosition = tween;
    s->textOfOption = Caption(world, card, "Title", 72, {0, 500, 0});
    LandscapeAt(s->textOfOption.get(), {0, 420});
    // The four captions fit by one rule: the same size, wrapped alike.
    auto* captions = card->AddComponent<ui::TextFitGroup>();
    // In landscape the rows stand closer.
    int rowIndex = 0;
    // Adds one row: icon, caption, and a track with its knob. The portrait height is passed in,
    // while the landscape height comes from a counter, so the order of the calls below decides the
    // order of the rows in landscape.
    auto row = [&](const char* name, float y, ui::Icon icon, const char* operation) {
        // The four rows come to 250, 80, -90 and -260 in landscape, 170 apart, against 200 apart
        // in portrait.
        const Vector2 wide{0, 250.0f - 170.0f * static_cast<float>(rowIndex)};
        ++rowIndex;
        LandscapeAt(ui::MakeIcon(world, card, std::string(name) + "Icon", icon, 56, P::kCoral,
                                 {-330, y, 0}),
                    wide + Vector2{-330, 0});
        ui::Label* caption = Caption(world, card, name, 50, {-270, y, 0});
        LandscapeAt(caption, wide + Vector2{-270, 0});
        // Left-aligned at -270 with at most 330 of width, the caption ends by 60, short of the
        // track, whose left edge is at 240 - 155 = 85.
        caption->alignment = ui::HAlign::Left;
        caption->maxWidth = 330;
        caption->maxLines = 2;
        captions->Add(caption);
        // The whole track is the button, so a press anywhere along its 310 of width flips the
        // switch, not just one on the knob.
        ui::Button* track = ui::MakeButton(world, card, std::string(name) + "Switch", {310, 110},
                                           P::kKraft, {240, y, 0});
        // A scale of 1 keeps the track from shrinking under the press.
        track->pressedScale = 1;
        // A thumb's height on a turned phone, where the frame is smallest.
        LandscapeAt(WidgetOf(&track->gameObject()), wide + Vector2{240, 0}, 1, {310, 126});
        // The operation is bound by its name as a string. Renaming it in the settings screen means
        // changing the name passed to this row as well.
        ui::Button::Add(track->onClick, s, operation);
        // The knob is a child of the track, so its place is measured from the track's centre. It
        // starts at the on position, whatever the stored setting is, and is right for an off
        // setting only once the screen has moved it.
        ui::Button* knob = ui::MakeRoundButton(world, &track->gameObject(), "Knob", 96, P::kCard,
                                               {SettingUI::kKnobOn, 0, 0});
        knob->enabled = false;  // the track takes the press
        return std::pair{caption, &knob->gameObject()};
    };
    // The names at the left are bound by position: caption first, knob second.
    auto [music, musicKnob] = row("Music", 310, ui::Icon::Music, "ClickChangeSound");
    auto [fx, fxKnob] = row("Fx", 110, ui::Icon::VolumeUp, "ClickChangeFx");
    auto [motion, motionKnob] =
        row("ReduceMotion", -90, ui::Icon::Tachometer, "ClickChangeReduceMotion");
    auto [contrast, contrastKnob] =
        row("HighContrast", -290, ui::Icon::Contrast, "ClickChangeHighContrast");
    s->textOfSound = music;
    s->textOfFX = fx;
    s->thanhTruotSound = musicKnob;
    s->thanhTruotFx = fxKnob;
    s->textOfReduceMotion = motion;
    s->textOfHighContrast = contrast;
    s->thanhTruotReduceMotion = motionKnob;
    s->thanhTruotHighContrast = contrastKnob;
    ui::Button* close = ui::MakeRoundButton(world, card, "Close", 140, P::kTeal, {0, -500, 0});
    // In landscape the card reaches down to -500 and the last track ends at -260 - 63 = -323. The
    // button, 140 across, takes -350 to -490 and so fits between them.
    LandscapeAt(WidgetOf(&close->gameObject()), {0, -420});
    ui::MakeIcon(world, &close->gameObject(), "Icon", ui::Icon::Check, 64);
    ui::Button::Add(close->onClick, s, "CloseSetting");
    Focus(panel);
    return s;
}

// Builds the language dialog from the name table, one button for each entry. Choosing a language
// goes to the component on the button itself; closing goes to the screen.
SelectLanguageUI* BuildLanguages(World& world, GameObject* uiRoot) {
    auto* s = MakeScreen<SelectLanguageUI>(world, uiRoot, "SelectLanguageUI");
    GameObject* panel = s->Panel.get();
    Shade(world, panel);
    engine::TweenPosition* tween = nullptr;
    GameObject* card = SlidingCard(world, panel, {940, 1420}, &tween, {1820, 900});
    s->tweenPosition = tween;
    s->textOfLanguage = Caption(world, card, "Title", 72, {0, 590, 0});
    LandscapeAt(s->textOfLanguage.get(), {0, 360});
    // The languages' names fit by one rule: the same size, wrapped alike.
    auto* names = card->AddComponent<ui::TextFitGroup>();
    int i = 0;
    for (const LanguageName& entry : kLanguageNames) {
        // Portrait has two columns, with i / 2 as the row. Entry 5 comes to x = 220 and y = 400 -
        // 190 * 2 = 20; the tenth and last, i = 9, to y = -360.
        const float x = i % 2 == 0 ? -220.0f : 220.0f;
        const float y = 400.0f - 190.0f * static_cast<float>(i / 2);
        ui::Button* b = ui::MakeButton(world, card, std::string("Lang_") + entry.name, {410, 150},
                                       P::kKraft, {x, y, 0});
        // In landscape: the portrait pairs in two blocks side by side, so the
        // arrow keys go from a language to the same one as in portrait.
        const int pair = i / 2;
        // Pairs 0 to 2 fill the left block and later ones the right. For i = 7 the pair is 3, so x
        // = 220 + 440 = 660 and y = 190. A block holds three pairs; a pair 6 would fall on the
        // same places as pair 3.
        LandscapeAt(WidgetOf(&b->gameObject()),
                    {(pair < 3 ? -660.0f : 220.0f) + 440.0f * static_cast<float>(i % 2),
                     190.0f - 170.0f * static_cast<float>(pair % 3)});
        auto* select = b->gameObject().AddComponent<ButtonSelectLanguage>();
        select->language = entry.language;
        // Each name is drawn in its own language's font, not the current one's, so that the list
        // stays readable whichever language is selected.
        ui::Label* caption = ui::MakeLabel(world, &b->gameObject(), "Caption", entry.name, 46,
                                           P::kInk, FontOf(entry.language), {-20, 0, 0});
        // Centred at -20 with at most 300 of width, the name ends by 130. The tick, 64 across at
        // 165, begins at 133, so a long name does not run under it.
        caption->maxWidth = 300;
        caption->maxLines = 2;
        names->Add(caption);
        select->textOfLanguage = caption;
        auto* tick = ui::MakeObject(world, &b->gameObject(), "GreenTick", {165, 0, 0})
                         ->AddComponent<ui::SpriteWidget>();
        tick->sprite = ui::Theme::Get().disc;
        tick->size = {64, 64};
        tick->color = P::kTeal;
        ui::MakeIcon(world, &tick->gameObject(), "Icon", ui::Icon::Check, 36);
        tick->gameObject().SetActive(false);  // DisplayBtn shows the current one
        select->greenTick = tick;
        ui::Button::Add(b->onClick, select, "SelectThis");
        // The screen keeps the buttons in table order.
        s->btn_SelectLanguage.push_back(select);
        ++i;
    }
    ui::Button* close = ui::MakeRoundButton(world, card, "Close", 140, P::kTeal, {0, -570, 0});
    // In landscape the button takes the place of the missing sixth pair: the third row of the
    // right block, at y = -150, halfway between that block's columns at 220 and 660. An eleventh
    // language would land partly under it.
    LandscapeAt(WidgetOf(&close->gameObject()), {440, -150});
    ui::MakeIcon(world, &close->gameObject(), "Icon", ui::Icon::Check, 64);
    ui::Button::Add(close->onClick, s, "ClickClose");
    Focus(panel);
    return s;
}

// Builds the main menu: Play, the two entries below it, then settings and language. The order
// matters beyond drawing, since the arrow keys and the focus scope work on these buttons.
MainMenuUI* BuildMainMenu(World& world, GameObject* uiRoot) {
    auto* m = MakeScreen<MainMenuUI>(world, uiRoot, "MainMenuUI");
    GameObject* panel = m->Panel.get();
    // Gives a button press feedback by a scale tween. The tween is set up here but started by the
    // menu: the two named operations run on press and release, and the returned tween goes into
    // the field they work with.
    auto pressTween = [&](ui::Button* b, const char* press, const char* release) {
        b->pressedScale = 1;  // the tween gives the press feedback
        auto* t = b->gameObject().AddComponent<engine::TweenScale>();
        t->from = {1, 1, 1};
        // A pressed button shrinks to nine tenths in both directions; z stays at 1.
        t->to = {0.9f, 0.9f, 1};
        t->duration = 0.12f;
        ui::Button::Add(b->onPress, m, press);
        ui::Button::Add(b->onRelease, m, release);
        return t;
    };
    ui::Button* play = ui::MakeButton(world, panel, "Play", {520, 190}, P::kCoral, {0, -420, 0});
    // In landscape the buttons stand beside the backdrop's card, settings the
    // nearer below Play (the arrow keys go there first, as in portrait).
    LandscapeAt(WidgetOf(&play->gameObject()), {596, 200});
    ui::MakeIcon(world, &play->gameObject(), "Icon", ui::Icon::Play, 96);
    ui::Button::Add(play->onClick, m, "ClickPlay");
    m->btnPlay = pressTween(play, "OnPressBtnPlay", "OnReleaseBtnPlay");
    // Make a puzzle and Daily side by side below Play, in landscape too (a
    // little smaller): the arrow keys walk them alike, Play, Make a puzzle,
    // the settings.
    auto entry = [&](const char* name, engine::Color color, Vector3 at, Vector2 wide,
                     const char* operation) {
        // In portrait two buttons 420 wide at -230 and 230 leave 40 between them. In landscape,
        // 336 wide at 440 and 780, they leave 4, and the right one ends at 948, within the frame's
        // half width of 960.
        ui::Button* b = ui::MakeButton(world, panel, name, {420, 130}, color, at);
        LandscapeAt(WidgetOf(&b->gameObject()), wide, 1, {336, 130});
        ui::Button::Add(b->onClick, m, operation);
        ui::Label* caption = Caption(world, &b->gameObject(), "Caption", 44, {});
        caption->maxWidth = 320;  // the landscape button's width too
        caption->maxLines = 2;
        return std::pair{b, caption};
    };
    // Make a puzzle is created before Daily, which puts it first in drawing order and so first in
    // the keyboard's order.
    auto [make, makeCaption] = entry("MakePuzzle", P::kMustard, {-230, -620, 0}, {440, 10},
                                     "OpenMakePuzzle");
    auto [daily, dailyCaption] = entry("Daily", P::kTeal, {230, -620, 0}, {780, 10},
                                       "OpenDaily");
    m->makePuzzleCaption = makeCaption;
    m->dailyCaption = dailyCaption;
    (void)make;
    ui::Label* lockIcon = ui::MakeIcon(world, &daily->gameObject(), "LockIcon", ui::Icon::Lock, 40,
                                       P::kInkSoft, {178, 0, 0});
    // Moved in because the landscape button is narrower: 178 lies 32 from the edge of a half width
    // of 210, and 140 lies 28 from the edge of 168.
    LandscapeAt(lockIcon, {140, 0});
    m->dailyLockIcon = &lockIcon->gameObject();
    // A child of the panel, not of the Daily button, so it has to repeat the button's x in both
    // layouts: 230 in portrait, 780 in landscape. Moving the button means moving this line too.
    ui::Label* lock = Caption(world, panel, "DailyLock", 30, {230, -708, 0}, P::kInkSoft);
    lock->maxWidth = 440;
    lock->maxLines = 2;
    // At 0.8 the 440 of width becomes 352, about that of the button above, and ends at 956, still
    // inside the frame.
    LandscapeAt(lock, {780, -92}, 0.8f);
    m->dailyLock = lock;
    ui::Button* setting =
        ui::MakeRoundButton(world, panel, "Setting", 160, P::kSky, {-170, -860, 0});
    LandscapeAt(WidgetOf(&setting->gameObject()), {540, -300});
    ui::MakeIcon(world, &setting->gameObject(), "Icon", ui::Icon::Cog, 80);
    ui::Button::Add(setting->onClick, m, "OpenSetting");
    m->btnSetting = pressTween(setting, "OnPressBtnSetting", "OnReleaseBtnSetting");
    // Unlike Play and the settings, this button gets no tween and keeps the press scale it was
    // made with.
    ui::Button* language =
        ui::MakeRoundButton(world, panel, "Language", 160, P::kMustard, {170, -860, 0});
    LandscapeAt(WidgetOf(&language->gameObject()), {740, -300});
    ui::MakeIcon(world, &language->gameObject(), "Icon", ui::Icon::Globe, 80);
    ui::Button::Add(language->onClick, m, "OpenLanguage");
    Focus(panel, play);
    return m;
}

// One level tile, as a template.
SelectMapFrameUI* BuildTileTemplate(World& world) {
    // Built once and stored as the exhibit's tile template. The optional parts, the video badge
    // and the delete button, start hidden here, so a tile shows them only after being told to.
    GameObject* o = world.CreateTemplate("MapTemplate");
    auto* frame = o->AddComponent<ui::SpriteWidget>();
    const ui::Theme& t = ui::Theme::Get();
    frame->sprite = t.card;
    frame->border = t.cardBorder;
    frame->borderScale = 0.8f;
    frame->size = {310, 440};
    frame->color = P::kCard;
    frame->shadow = t.ButtonShadow();
    auto* tile = o->AddComponent<SelectMapFrameUI>();
    auto* button = o->AddComponent<ui::Button>();
    // Press and click are bound to the tile component on the same object, so the template's wiring
    // does not depend on any screen.
    ui::Button::Add(button->onClick, tile, "OnSelectThis");
    ui::Button::Add(button->onPress, tile, "OnPressThis");
    auto* picture =
        ui::MakeObject(world, o, "MapImage", {0, 28, 0})->AddComponent<ui::SpriteWidget>();
    // 270 by 360 is 3 to 4, the proportion of the default sheet, 9 to 12. A picture of another
    // shape keeps its own proportion inside this area.
    picture->size = {270, 360};
    picture->preserveAspect = true;
    tile->mapImage = picture;
    // Covers exactly the picture's area, at the same place and size, so a locked tile shows none
    // of the picture.
    auto* lock = ui::MakePanel(world, o, "LockedImage", {270, 360}, P::kKraft, {0, 28, 0});
    lock->shadow = {};
    // The cover lies over the tile's button, so it has to let presses through for the tile to
    // receive them.
    lock->blocksPointer = false;
    ui::MakeIcon(world, &lock->gameObject(), "Icon", ui::Icon::Lock, 110, P::kInkSoft);
    tile->lockedImage = lock;
    tile->index = Caption(world, o, "Index", 40, {0, -180, 0});
    // The tile's half size is 155 by 220. A disc of radius 38 at (128, 192) reaches 166 and 230,
    // so it stands out about ten beyond the corner.
    auto* done = ui::MakeObject(world, o, "IsCom", {128, 192, 0})->AddComponent<ui::SpriteWidget>();
    done->sprite = t.disc;
    done->size = {76, 76};
    done->color = P::kTeal;
    // Above the picture and the lock cover, which share the tile's middle.
    done->depth = 2;
    ui::MakeIcon(world, &done->gameObject(), "Icon", ui::Icon::Check, 42);
    tile->isCom = done;
    // A special level's tile asks for a video until it has been opened by one.
    auto* badge =
        ui::MakeObject(world, o, "VideoBadge", {-128, 192, 0})->AddComponent<ui::SpriteWidget>();
    badge->sprite = t.disc;
    badge->size = {76, 76};
    badge->color = P::kMustard;
    badge->depth = 2;
    ui::Label* camera =
        ui::MakeIcon(world, &badge->gameObject(), "Icon", ui::Icon::Video, 34, P::kInk);
    ui::Label* struck =
        ui::MakeIcon(world, &badge->gameObject(), "NoVideo", ui::Icon::Ban, 50, P::kCard);
    // The struck mark shares the camera's place and is drawn over it, so the camera still shows
    // beneath. It starts hidden apart from the badge, since a badge can be shown without it.
    struck->depth = 1;
    struck->gameObject().SetActive(false);
    badge->gameObject().SetActive(false);
    tile->videoBadge = &badge->gameObject();
    auto* look = o->AddComponent<VideoLook>();
    // The badge object is passed as the mark, and its widgets again in the lists below, so the
    // look reaches both the object and what is drawn on it.
    look->videoMark = &badge->gameObject();
    look->struckMark = struck;
    look->faces = {badge};
    look->inks = {camera};
    look->pictures = {picture};
    // A kept puzzle's tile: delete, in the corner the video badge takes on
    // a special level's.
    ui::Button* del = ui::MakeRoundButton(world, o, "BtnDelete", 76, P::kCoral, {-128, 192, 0});
    // One above the badge at the same corner. Should both be shown, the delete button would cover
    // the badge, so a tile is meant to show one of them.
    WidgetOf(&del->gameObject())->depth = 3;
    ui::MakeLabel(world, &del->gameObject(), "Icon", "\u00d7", 56, P::kCard, t.bold, {0, 4, 0});
    ui::Button::Add(del->onClick, tile, "OnDeleteThis");
    del->gameObject().SetActive(false);
    tile->deleteButton = &del->gameObject();
    return tile;
}

// Builds the template of one exhibit: a numbered heading with a grid of tiles below. The tile is
// handed in and kept as a pointer, so it must be built first.
Exhibit* BuildExhibitTemplate(World& world, SelectMapFrameUI* tile) {
    GameObject* o = world.CreateTemplate("ExhibitTemplate");
    auto* ex = o->AddComponent<Exhibit>();
    ex->numberOfExh = Caption(world, o, "NumberOfExh", 60, {0, 1320, 0});
    auto* grid = ui::MakeObject(world, o, "Grid", {0, 1230, 0})->AddComponent<ui::Grid>();
    grid->columns = 3;
    // A cell is the 310 by 440 tile plus 30 across and 35 down. Three columns take 1020 of the
    // 1080 wide portrait screen.
    grid->cellSize = {340, 475};
    // The pivot is the middle of the top edge, so added rows extend downwards and the heading, 90
    // above, keeps its distance.
    grid->pivot = {0.5f, 1};
    ex->grid = grid;
    ex->tileTemplate = tile;
    return ex;
}

// Builds the level select: a clipped scroll view and a header fixed above it. No tiles are made
// here; the screen receives the exhibit template, and through it the tile template.
SelectMapUI* BuildSelectMap(World& world, GameObject* uiRoot) {
    auto* s = MakeScreen<SelectMapUI>(world, uiRoot, "SelectMapUI");
    GameObject* panel = s->Panel.get();
    // The scroll view: its clip window stays on the screen below the header.
    GameObject* scroll =
        ui::MakeObject(world, panel, "ScrollView", {0, SelectMapUI::kScrollTop, 0});
    auto* clip = scroll->AddComponent<ui::ClipPanel>();
    // Reaches below the screen, so tall screens show tiles to their bottom.
    clip->size = {1080, 2200};
    // With the centre at 300 and a height of 2200, the window spans from 800 below the scroll
    // object to 1400 above it.
    clip->clipCenter = {0, 300};
    s->scrollView = scroll->AddComponent<ui::ScrollView>();
    // The header, above the scroll view's window.
    auto* header = ui::MakePanel(world, panel, "Header", {1080, SelectMapUI::kHeaderHeight},
                                 P::kCard, {0, 860, 0});
    // Held to the top edge and stretched across, so the header spans screens wider than the
    // portrait width.
    header->anchor = {ui::AnchorX::Stretch, ui::AnchorY::Top, {0, 0}};
    // Above the tiles' own depths, which go up to 3 for the delete button, so tiles scrolled under
    // the header do not show through.
    header->depth = 5;
    ui::Button* back =
        ui::MakeRoundButton(world, &header->gameObject(), "Back", 120, P::kCoral, {-440, 0, 0});
    // Anchored to the header's left side with a margin of 40, instead of its centre, because the
    // stretched header's width depends on the screen. The count is held to the right side in the
    // same way.
    WidgetOf(&back->gameObject())->landscape = {
        true, {ui::AnchorX::Left, ui::AnchorY::Middle, {40, 0}}, {}, 1.1f};
    ui::MakeIcon(world, &back->gameObject(), "Icon", ui::Icon::ArrowLeft, 56);
    ui::Button::Add(back->onClick, s, "BackToMainMenu");
    ui::Label* count = Caption(world, &header->gameObject(), "CompletedMapCount", 54, {440, 0, 0});
    // Right-aligned, so a longer count grows towards the middle and not off the screen's edge.
    count->alignment = ui::HAlign::Right;
    count->landscape = {true, {ui::AnchorX::Right, ui::AnchorY::Middle, {-40, 0}}, {}, 1};
    s->CompletedMapCount = count;
    s->exhibitTemplate = BuildExhibitTemplate(world, BuildTileTemplate(world));
    s->focus = Focus(panel);  // the level select puts it on the current level's tile
    return s;
}

// A screen's header: the way back and the title.
ui::Label* Header(World& world, GameObject* panel, GameUI* screen) {
    // The operation is bound by name to whichever screen is passed in, so a screen that uses this
    // header must have a Back operation.
    ui::Button* back = ui::MakeRoundButton(world, panel, "Back", 120, P::kCoral, {-440, 860, 0});
    LandscapeAt(WidgetOf(&back->gameObject()), {-860, 440});
    ui::MakeIcon(world, &back->gameObject(), "Icon", ui::Icon::ArrowLeft, 56);
    ui::Button::Add(back->onClick, screen, "Back");
    ui::Label* title = Caption(world, panel, "Title", 64, {40, 860, 0});
    // Centred at 40 with at most 760 of width, the title starts at -340 at the earliest, clear of
    // the back button, which ends at -380. In landscape the button is far to the left, so the
    // title can stand in the exact middle.
    title->maxWidth = 760;
    LandscapeAt(title, {0, 440});
    return title;
}

// Builds the puzzle maker: three difficulty buttons, two rows of picture buttons, and a line that
// stands in for the pictures when there are none.
MakePuzzleUI* BuildMakePuzzle(World& world, GameObject* uiRoot) {
    auto* s = MakeScreen<MakePuzzleUI>(world, uiRoot, "MakePuzzleUI");
    GameObject* panel = s->Panel.get();
    s->title = Header(world, panel, s);
    ui::Label* hint = Caption(world, panel, "Hint", 44, {0, 720, 0});
    hint->maxWidth = 960;
    hint->maxLines = 2;
    LandscapeAt(hint, {0, 340});
    s->hint = hint;
    // Each string serves twice, as the button's object name and as the operation it calls. The
    // order also fixes the indices in the screen's two lists: 0 is easy, 2 is hard.
    const char* choose[] = {"ChooseEasy", "ChooseMedium", "ChooseHard"};
    for (int i = 0; i < 3; ++i) {
        // Gives -330, 0 and 330. Buttons 300 wide leave gaps of 30.
        const float x = -330.0f + 330.0f * static_cast<float>(i);
        ui::Button* b = ui::MakeButton(world, panel, choose[i], {300, 120}, P::kKraft, {x, 560, 0});
        LandscapeAt(WidgetOf(&b->gameObject()), {x, 220});
        ui::Button::Add(b->onClick, s, choose[i]);
        ui::Label* caption = Caption(world, &b->gameObject(), "Caption", 44, {});
        caption->maxWidth = 270;
        s->difficultyButtons.push_back(b);
        s->difficultyLabels.push_back(caption);
    }
    // The places form two rows of three, so the layout has room for six: with i = 6, x and y would
    // be those of i = 3.
    for (int i = 0; i < MakePuzzleUI::kPictures; ++i) {
        const float x = -340.0f + 340.0f * static_cast<float>(i % 3);
        const float y = i < 3 ? 250.0f : -110.0f;
        ui::Button* b = ui::MakeButton(world, panel, "Picture" + std::to_string(i), {320, 320},
                                       P::kCard, {x, y, 0});
        // At 0.9 a button is 288 high, and rows 330 apart leave 42 between them. The lower row
        // then ends at -454, above the folder line at -500.
        LandscapeAt(WidgetOf(&b->gameObject()), {x, i < 3 ? 20.0f : -310.0f}, 0.9f);
        // The index becomes part of the operation's name, ClickPicture0 and so on. Raising
        // kPictures therefore needs a matching operation for each new index.
        ui::Button::Add(b->onClick, s, "ClickPicture" + std::to_string(i));
        auto* image = ui::MakeObject(world, &b->gameObject(), "Image")->AddComponent<ui::SpriteWidget>();
        image->size = {280, 280};
        image->preserveAspect = true;
        // The image covers most of the button and must let the press through to it.
        image->blocksPointer = false;
        b->gameObject().SetActive(false);  // shown once its picture is read
        s->pictureButtons.push_back(b);
        s->pictureImages.push_back(image);
    }
    // Stands at the height of the first picture row in both layouts, 250 and 20, so it is meant to
    // be shown instead of the pictures, not along with them.
    ui::Label* empty = Caption(world, panel, "NoPictures", 48, {0, 250, 0}, P::kInkSoft);
    empty->maxWidth = 900;
    empty->maxLines = 2;
    LandscapeAt(empty, {0, 20});
    empty->gameObject().SetActive(false);
    s->emptyLine = empty;
    // The folder's path, in the font that has every letter a path may hold.
    ui::Label* folder = Caption(world, panel, "Folder", 32, {0, -360, 0}, P::kInkSoft);
    folder->maxWidth = 960;
    LandscapeAt(folder, {0, -500});
    s->folderLine = folder;
    Focus(panel);
    return s;
}

DailyUI* BuildDaily(World& world, GameObject* uiRoot) {
    auto* s = MakeScreen<DailyUI>(world, uiRoot, "DailyUI");
    GameObject* panel = s->Panel.get();
    s->title = Header(world, panel, s);
    // Adds one centred line, with its portrait and its landscape height. The frame is lower in
    // landscape, so the lines stand 110 and 100 apart there instead of 130 and 120.
    auto line = [&](const char* name, int size, float y, float wideY) {
        ui::Label* l = Caption(world, panel, name, size, {0, y, 0});
        l->maxWidth = 900;
        LandscapeAt(l, {0, wideY});
        return l;
    };
    s->streak = line("Streak", 72, 320, 220);
    s->daysPlayed = line("DaysPlayed", 54, 190, 110);
    s->solvedToday = line("SolvedToday", 48, 70, 10);
    // Set after the line is made, because the lambda always uses Caption's default ink.
    s->solvedToday->color = P::kTeal;
    ui::Button* play = ui::MakeButton(world, panel, "Play", {520, 190}, P::kCoral, {0, -300, 0});
    LandscapeAt(WidgetOf(&play->gameObject()), {0, -260});
    ui::MakeIcon(world, &play->gameObject(), "Icon", ui::Icon::Play, 96);
    ui::Button::Add(play->onClick, s, "Play");
    // Starts the focus on Play instead of the back button, which was built first and would
    // otherwise get it.
    Focus(panel, play);
    return s;
}

}  // namespace

// Works in three passes: build each screen switched off, link them to one another, then switch
// them on. A start level of 0 or less leaves the opening to the main menu; a start level of 3,
// say, turns its start decision off.
void BuildMenuScreens(World& world, GameObject* uiRoot, Game&, const InLevelScreens& inLevel,
                      int startLevel, int today) {
    // Later screens draw over earlier ones: the panels over the main menu.
    BackgroundManager* background = BuildBackground(world);
    MainMenuUI* menu = BuildMainMenu(world, uiRoot);
    SelectMapUI* selectMap = BuildSelectMap(world, uiRoot);
    SettingUI* settings = BuildSettings(world, uiRoot);
    SelectLanguageUI* languages = BuildLanguages(world, uiRoot);
    MakePuzzleUI* makePuzzle = BuildMakePuzzle(world, uiRoot);
    DailyUI* daily = BuildDaily(world, uiRoot);
    // The links are set while the objects are still off, so a screen's first step already finds
    // the others. A new link belongs here, before the block that switches the objects on.
    makePuzzle->MainMenuUI = menu;
    daily->MainMenuUI = menu;
    daily->today = today;
    menu->MakePuzzleUI = makePuzzle;
    menu->DailyUI = daily;
    settings->MainMenuUI = menu;
    selectMap->MainMenuUI = menu;
    // The level's own display is built elsewhere and passed in. Both the level select and the main
    // menu get it, as both can lead into a level.
    selectMap->InGameUI = inLevel.hud;
    menu->SettingUI = settings;
    menu->SelectLanguageUI = languages;
    menu->SelectMapUI = selectMap;
    menu->InGameUI = inLevel.hud;
    // A level chosen at start (--level) skips the menus.
    menu->decideStart = startLevel <= 0;
    // In this order: the manager first, the main menu's start decision last.
    background->gameObject().SetActive(true);
    // This switches on the screen objects, not their panels, which stay closed until a screen
    // opens its own.
    settings->gameObject().SetActive(true);
    languages->gameObject().SetActive(true);
    makePuzzle->gameObject().SetActive(true);
    daily->gameObject().SetActive(true);
    selectMap->gameObject().SetActive(true);
    menu->gameObject().SetActive(true);
}

}  // namespace crease
