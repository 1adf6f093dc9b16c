// The in-level screens in the paper-craft look: the HUD and keyword panel
// around the sheet, the level-complete card, the special-level offer and the
// tutorial overlay. Design units, origin at the screen centre; the sheet
// fills 900 x 1200 in the middle, so the HUD lives in the bands above and
// below it and anchors to the visible edges on tall and wide screens. On a
// screen wider than tall each screen lays out on the turned frame, 1920 x
// 1080 (engine/ui/landscape_frame.h): the sheet takes the height and the HUD
// stands in the columns beside it; the cards put their picture beside their
// buttons.
#include "app/layouts/screen_layouts.h"

#include "app/layouts/screen_shape.h"

#include <memory>

#include "engine/curve.h"
#include "engine/tween.h"
#include "engine/ui/landscape_frame.h"
#include "engine/ui/ui.h"
#include "rules/game.h"
#include "rules/image_properties.h"
#include "screens/background_image_ui.h"
#include "screens/hud_level_screens.h"
#include "screens/in_game_ui.h"
#include "screens/in_level_keys.h"
#include "screens/level_complete.h"
#include "screens/level_select.h"
#include "screens/special_level_ui.h"
#include "screens/tutorial_controller.h"
#include "screens/video_look.h"
#include "sheet/slice169.h"

namespace crease {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::World;
namespace P = ui::Palette;

// The world as the camera shows it, in design units (the camera keeps 19.224
// world units above the centre whenever the design height is what fits).
constexpr float kWorldToDesign = kPortraitDesignPerWorldUnit;

// Font Awesome glyphs beyond the toolkit's named icons.
constexpr const char* kGlyphGrid = "\uf00a";
constexpr const char* kGlyphStar = "\uf005";
constexpr const char* kGlyphHand = "\uf25a";
constexpr const char* kGlyphArrowRight = "\uf178";
constexpr const char* kGlyphArrowDown = "\uf175";

// Makes a bold label with empty text. Callers keep the returned pointer, mostly in a field of a
// screen, so that the words can be set later.
ui::Label* Text(World& w, GameObject* parent, const char* name, int size, Color color,
                Vector3 pos = {}, float maxWidth = 0) {
    ui::Label* l = ui::MakeLabel(w, parent, name, "", size, color, ui::Theme::Get().bold, pos);
    l->maxWidth = maxWidth;
    return l;
}

// Draws a raw code point in the icon font, for the glyph constants above that have no ui::Icon
// value. IconOf serves the named ones.
ui::Label* Glyph(World& w, GameObject* parent, const char* name, const char* glyph, int size,
                 Color color, Vector3 pos = {}) {
    return ui::MakeLabel(w, parent, name, glyph, size, color, ui::IconFont(), pos);
}

ui::Label* IconOf(World& w, GameObject* parent, ui::Icon icon, int size, Color color,
                  Vector3 pos = {}) {
    return ui::MakeIcon(w, parent, "Icon", icon, size, color, pos);
}

// A struck-through circle over a video mark, shown while no video can be had.
ui::Label* NoVideoMark(World& w, GameObject* videoMark, int size) {
    ui::Label* mark = ui::MakeIcon(w, videoMark, "NoVideo", ui::Icon::Ban, size, P::kCard);
    mark->depth = 1;
    mark->gameObject().SetActive(false);
    return mark;
}

// A full-screen dimming sheet that keeps presses off the level behind.
void Backdrop(World& w, GameObject* parent) {
    auto* shade = ui::MakeObject(w, parent, "Backdrop")->AddComponent<ui::SpriteWidget>();
    shade->color = P::kShade;
    shade->anchor = {ui::AnchorX::Stretch, ui::AnchorY::Stretch, {-20, -20}};
    shade->blocksPointer = true;
}

// A paper ribbon across the top of a card, for its title. The title keeps
// a clear gap to the stars at the ribbon's ends, however long it is.
ui::Label* Ribbon(World& w, GameObject* card, float y, float width, Color color) {
    constexpr float kStarInset = 60;  // the star's centre from the ribbon's end
    constexpr int kStarSize = 44;
    constexpr float kGapToStar = 44;
    ui::SpriteWidget* band = ui::MakePanel(w, card, "Ribbon", {width, 150}, color, {0, y, 0});
    band->blocksPointer = false;
    for (float side : {-1.0f, 1.0f})
        Glyph(w, &band->gameObject(), "Star", kGlyphStar, kStarSize, P::kCard,
              {side * (width * 0.5f - kStarInset), 0, 0});
    const float titleWidth = width - 2 * (kStarInset + kStarSize * 0.5f + kGapToStar);
    return Text(w, &band->gameObject(), "Title", 68, P::kCard, {0, 4, 0}, titleWidth);
}

// A picture on a white mat with a soft shadow; returns the picture widget.
ui::SpriteWidget* MatPicture(World& w, GameObject* parent, const char* name, Vector2 size,
                             Vector3 pos, ui::SpriteWidget** mat) {
    // The mat is 36 units larger than the picture both ways, an 18 unit rim: a 570 x 760 picture
    // gets a 606 x 796 mat. The picture is its child, so moving or hiding the mat takes the
    // picture along.
    ui::SpriteWidget* frame =
        ui::MakePanel(w, parent, std::string(name) + "Mat", size + Vector2{36, 36}, P::kCard, pos);
    frame->blocksPointer = false;
    // Callers that don't need the mat pass nullptr, as the special-level offer does.
    if (mat) *mat = frame;
    auto* picture = ui::MakeObject(w, &frame->gameObject(), name)->AddComponent<ui::SpriteWidget>();
    picture->size = size;
    picture->preserveAspect = true;
    return picture;
}

// Where a widget goes in landscape.
void Landscape(ui::Widget* w, ui::Anchor anchor, float scale = 1, Vector2 size = {}) {
    w->landscape = {true, anchor, size, scale};
}

// In landscape, a card's child sits at `at` from the card's centre.
void OnCard(ui::Widget* w, Vector2 at) {
    Landscape(w, {ui::AnchorX::Centre, ui::AnchorY::Middle, at});
}

// Both ends start at the origin, so playing this tween moves nothing until from or to is given
// another value.
engine::TweenPosition* SlideTween(GameObject* panel) {
    auto* t = panel->AddComponent<engine::TweenPosition>();
    t->duration = 0.35f;
    t->curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    t->from = t->to = {0, 0, 0};
    return t;
}

// --- HUD and keyword panel --------------------------------------------------

struct HudButtons {
    // Returned by the builder so that BuildInLevelScreens can pass the buttons on to InLevelKeys;
    // the other two button structs serve the same purpose.
    ui::Button *back = nullptr, *replay = nullptr, *hint = nullptr;
};

HudButtons BuildHud(World& w, GameObject* uiRoot, InGameUI& hud) {
    GameObject* panel = &hud.gameObject();
    hud.Panel = panel;
    panel->AddComponent<ui::LandscapeFrame>();
    HudButtons b;

    b.back = ui::MakeRoundButton(w, panel, "Btn_Back", 132, P::kSky);
    b.back->gameObject().GetComponent<ui::SpriteWidget>()->anchor = {
        ui::AnchorX::Left, ui::AnchorY::Top, {48, -48}};
    IconOf(w, &b.back->gameObject(), ui::Icon::ArrowLeft, 60, P::kCard);
    ui::Button::Add(b.back->onClick, &hud, "BackToSelectMap");

    ui::SpriteWidget* plate = ui::MakePanel(w, panel, "CurrentLevelPanel", {460, 124}, P::kKraft);
    plate->anchor = {ui::AnchorX::Centre, ui::AnchorY::Top, {0, -52}};
    plate->blocksPointer = false;
    Landscape(plate, {ui::AnchorX::Left, ui::AnchorY::Middle, {48, 0}}, 0.85f);
    hud.currentLevelPanel = plate;
    hud.currentLevel = Text(w, &plate->gameObject(), "CurrentLevel", 58, P::kInk, {0, 2, 0}, 410);

    // The timed picture hint: the finished picture taped to the corner.
    auto* picture =
        ui::MakeObject(w, panel, "Hint_BlackImage_2Dsprite")->AddComponent<ui::SpriteWidget>();
    picture->size = {186, 248};
    picture->preserveAspect = true;
    picture->shadow = ui::Theme::Get().PanelShadow();
    picture->anchor = {ui::AnchorX::Right, ui::AnchorY::Top, {-44, -40}};
    picture->gameObject().transform().localEulerAngles = {0, 0, -5};
    hud.Hint_BlackImage_2Dsprite = picture;
    auto* tape = ui::MakeObject(w, &picture->gameObject(), "Hint_BlackImage", {0, 118, 0})
                     ->AddComponent<ui::SpriteWidget>();
    tape->size = {110, 34};
    tape->color = Color::FromRGB(240, 190, 84, 0.8f);
    hud.Hint_BlackImage = tape;
    picture->gameObject().SetActive(false);

    // Where the sheet will be, while the level waits for its pictures.
    ui::Label* waiting = ui::MakeLabel(w, panel, "PicturesCaption", "", 54, P::kInk,
                                       ui::Theme::Get().regular, {0, 0, 0});
    waiting->alignment = ui::HAlign::Left;
    waiting->gameObject().SetActive(false);
    hud.picturesCaption = waiting;

    b.replay = ui::MakeRoundButton(w, panel, "Btn_Replay", 140, P::kTeal);
    b.replay->gameObject().GetComponent<ui::SpriteWidget>()->anchor = {
        ui::AnchorX::Left, ui::AnchorY::Bottom, {48, 52}};
    IconOf(w, &b.replay->gameObject(), ui::Icon::Refresh, 64, P::kCard);
    ui::Button::Add(b.replay->onClick, &hud, "Replay");
    hud.Btn_Replay = &b.replay->gameObject();

    b.hint = ui::MakeRoundButton(w, panel, "Btn_WatchAds", 140, P::kCoral);
    b.hint->gameObject().GetComponent<ui::SpriteWidget>()->anchor = {
        ui::AnchorX::Right, ui::AnchorY::Bottom, {-48, 52}};
    ui::Label* bulb = IconOf(w, &b.hint->gameObject(), ui::Icon::Lightbulb, 70, P::kCard);
    ui::Button::Add(b.hint->onClick, &hud, "WatchAds");
    hud.Btn_WatchAds = &b.hint->gameObject();
    // The video badge sits on the button's shoulder.
    ui::Button* badge =
        ui::MakeRoundButton(w, &b.hint->gameObject(), "Sprite_Ads", 68, P::kMustard, {50, 50, 0});
    badge->enabled = false;  // part of the hint button, not a button of its own
    badge->gameObject().GetComponent<ui::SpriteWidget>()->depth = 1;
    ui::Label* camera = IconOf(w, &badge->gameObject(), ui::Icon::Video, 30, P::kInk);
    hud.Sprite_Ads = &badge->gameObject();
    auto* look = b.hint->gameObject().AddComponent<VideoLook>();
    look->videoMark = &badge->gameObject();
    look->struckMark = NoVideoMark(w, &badge->gameObject(), 46);
    look->faces = {b.hint->gameObject().GetComponent<ui::SpriteWidget>(),
                   badge->gameObject().GetComponent<ui::SpriteWidget>()};
    look->inks = {bulb, camera};

    // While no button holds the focus the sheet owns the keys; Tab steps onto
    // the buttons and past the last one back to the sheet.
    auto* focus = panel->AddComponent<ui::FocusScope>();
    focus->optional = true;
    focus->order = {b.back, b.replay, b.hint};

    (void)uiRoot;
    return b;
}

BackgroundImageUI* BuildKeywordPanel(World& w, GameObject* uiRoot) {
    GameObject* panel = ui::MakeObject(w, uiRoot, "BackgroundImageUI");
    auto* screen = panel->AddComponent<BackgroundImageUI>();
    screen->Panel = panel;
    panel->AddComponent<ui::LandscapeFrame>();
    ui::SpriteWidget* card = ui::MakePanel(w, panel, "KeywordCard", {560, 124}, P::kCard);
    card->anchor = {ui::AnchorX::Centre, ui::AnchorY::Bottom, {0, 60}};
    Landscape(card, {ui::AnchorX::Right, ui::AnchorY::Middle, {-48, 0}}, 0.75f);
    card->blocksPointer = false;
    screen->Hint = Text(w, &card->gameObject(), "Hint", 56, P::kInk, {0, 2, 0}, 500);
    panel->SetActive(false);
    return screen;
}

// --- level complete and the special-level offer -------------------------------

struct CompleteButtons {
    ui::Button *next = nullptr, *close = nullptr;
};

CompleteButtons BuildLevelComplete(World& w, LevelComplete& screen) {
    GameObject* panel = &screen.gameObject();
    screen.Panel = panel;
    screen.slideTween = SlideTween(panel);
    panel->AddComponent<ui::LandscapeFrame>();
    Backdrop(w, panel);
    ui::SpriteWidget* card = ui::MakePanel(w, panel, "Card", {920, 1540}, P::kPaper);
    Landscape(card, {ui::AnchorX::Centre, ui::AnchorY::Middle, {0, 0}}, 1, {1560, 1000});
    GameObject* c = &card->gameObject();
    screen.textOfLevelComplete = Ribbon(w, c, 650, 1000, P::kCoral);
    OnCard(screen.textOfLevelComplete->gameObject().parent()->GetComponent<ui::SpriteWidget>(),
           {0, 410});

    ui::SpriteWidget* mat = nullptr;
    ui::SpriteWidget* picture = MatPicture(w, c, "BlackImage", {570, 760}, {0, 90, 0}, &mat);
    screen.blackImage = picture;  // tinted from black: the reveal
    screen.blackImage_2DSprite = picture;
    screen.spriteBlackAnswer = mat;
    OnCard(mat, {-360, -75});

    ui::Label* check = IconOf(w, c, ui::Icon::Check, 50, P::kTeal, {-90, -400, 0});
    OnCard(check, {240, 100});
    screen.completedCheck = check;
    ui::Label* count = Text(w, c, "CompletedMapCount", 56, P::kInkSoft, {30, -400, 0}, 300);
    OnCard(count, {360, 100});
    screen.CompletedMapCount = count;
    // A made puzzle's row: its share button, then where the file went.
    ui::Button* share = ui::MakeButton(w, c, "BtnShare", {420, 120}, P::kCoral, {0, -400, 0});
    screen.btnShare = share->gameObject().GetComponent<ui::SpriteWidget>();
    OnCard(screen.btnShare.get(), {420, 100});
    screen.textOfShare = Text(w, &share->gameObject(), "TextOfShare", 56, P::kCard, {0, 2, 0}, 360);
    ui::Button::Add(share->onClick, &screen, "ClickShare");
    share->gameObject().SetActive(false);
    // In landscape the lines have the card's right column, beside the picture.
    ui::Label* shared = Text(w, c, "TextOfShared", 40, P::kInkSoft, {0, -375, 0}, 840);
    Landscape(shared, {ui::AnchorX::Centre, ui::AnchorY::Middle, {420, 125}}, 0.7f);
    screen.textOfShared = shared;
    shared->gameObject().SetActive(false);
    ui::Label* path = ui::MakeLabel(w, c, "TextOfSharedPath", "", 32, P::kInkSoft, ui::Theme::Get().regular,
                                    {0, -430, 0});
    path->maxWidth = 840;
    Landscape(path, {ui::AnchorX::Centre, ui::AnchorY::Middle, {420, 80}}, 0.7f);
    screen.textOfSharedPath = path;
    path->gameObject().SetActive(false);

    CompleteButtons b;
    b.close = ui::MakeRoundButton(w, c, "BtnClose", 150, P::kSky, {-300, -590, 0});
    OnCard(b.close->gameObject().GetComponent<ui::SpriteWidget>(), {140, -180});
    Glyph(w, &b.close->gameObject(), "Icon", kGlyphGrid, 60, P::kCard);
    ui::Button::Add(b.close->onClick, &screen, "ClickClose");

    b.next = ui::MakeButton(w, c, "BtnNext", {470, 150}, P::kTeal, {95, -590, 0});
    screen.btnNext = b.next->gameObject().GetComponent<ui::SpriteWidget>();
    OnCard(screen.btnNext.get(), {475, -180});
    screen.textOfNext =
        Text(w, &b.next->gameObject(), "TextOfNext", 62, P::kCard, {-30, 2, 0}, 330);
    IconOf(w, &b.next->gameObject(), ui::Icon::Play, 46, P::kCard, {180, 0, 0});
    ui::Button::Add(b.next->onClick, &screen, "ClickNext");

    // The fireworks burst over the card and its picture, under its title.
    if (auto* ribbon = screen.textOfLevelComplete->gameObject().parent())
        ribbon->GetComponent<ui::SpriteWidget>()->depth = 2;
    auto* fireworks =
        ui::MakeObject(w, c, "PhaoHoa", {0, 250, 0})->AddComponent<ui::ParticleEffect>();
    fireworks->size = {900, 800};
    fireworks->depth = 1;
    fireworks->seed = 20;
    // Dense, bright bursts big enough to read on the paper-coloured card.
    fireworks->bursts = 7;
    fireworks->burstInterval = 0.35f;
    fireworks->sparksPerBurst = 64;
    fireworks->speedMin = 300;
    fireworks->speedMax = 720;
    fireworks->lifetime = 1.7f;
    fireworks->palette = {P::kCoral, P::kMustard, P::kTeal, P::kSky, Color::FromRGB(196, 92, 150)};
    fireworks->sparkSize = 40;
    screen.phaoHoa = fireworks;

    panel->AddComponent<ui::FocusScope>()->initial = b.next;
    panel->SetActive(false);
    return b;
}

struct OfferButtons {
    ui::Button *play = nullptr, *noThanks = nullptr;
};

OfferButtons BuildSpecialLevel(World& w, SpecialLevelUI& screen) {
    GameObject* panel = &screen.gameObject();
    screen.Panel = panel;
    screen.tweenPosition = SlideTween(panel);
    panel->AddComponent<ui::LandscapeFrame>();
    Backdrop(w, panel);
    ui::SpriteWidget* card = ui::MakePanel(w, panel, "Card", {860, 1420}, P::kPaper);
    Landscape(card, {ui::AnchorX::Centre, ui::AnchorY::Middle, {0, 0}}, 1, {1560, 1000});
    GameObject* c = &card->gameObject();
    screen.textOfSpecialLevel = Ribbon(w, c, 590, 940, P::kMustard);
    OnCard(screen.textOfSpecialLevel->gameObject().parent()->GetComponent<ui::SpriteWidget>(),
           {0, 410});
    ui::SpriteWidget* offerMat = nullptr;
    screen.specialImageMap = MatPicture(w, c, "SpecialImageMap", {510, 680}, {0, 60, 0}, &offerMat);
    OnCard(offerMat, {-360, -75});

    OfferButtons b;
    b.play = ui::MakeButton(w, c, "BtnPlay", {720, 150}, P::kCoral, {0, -440, 0});
    OnCard(b.play->gameObject().GetComponent<ui::SpriteWidget>(), {330, 20});
    ui::Label* camera =
        IconOf(w, &b.play->gameObject(), ui::Icon::Video, 50, P::kCard, {-300, 0, 0});
    screen.textOfPlay = Text(w, &b.play->gameObject(), "TextOfPlay", 54, P::kCard, {40, 2, 0}, 540);
    auto* look = b.play->gameObject().AddComponent<VideoLook>();
    look->videoMark = &camera->gameObject();
    look->struckMark = NoVideoMark(w, &camera->gameObject(), 64);
    look->faces = {b.play->gameObject().GetComponent<ui::SpriteWidget>()};
    screen.playLook = look;
    ui::Button::Add(b.play->onClick, &screen, "ClickPlay");

    b.noThanks = ui::MakeButton(w, c, "BtnNoThanks", {440, 110}, P::kKraft, {0, -600, 0});
    // A thumb's height on a turned phone, where the frame is smallest.
    Landscape(b.noThanks->gameObject().GetComponent<ui::SpriteWidget>(),
              {ui::AnchorX::Centre, ui::AnchorY::Middle, {330, -180}}, 1.15f);
    screen.textOfNoThanks =
        Text(w, &b.noThanks->gameObject(), "TextOfNoThanks", 46, P::kInk, {0, 2, 0}, 390);
    ui::Button::Add(b.noThanks->onClick, &screen, "ClickNoThanks");

    panel->AddComponent<ui::FocusScope>()->initial = b.play;
    panel->SetActive(false);
    return b;
}

// --- tutorial ---------------------------------------------------------------

engine::TweenPosition* Mover(GameObject* o, Vector3 from, Vector3 to, float seconds,
                             engine::Tween::Style style) {
    auto* t = o->AddComponent<engine::TweenPosition>();
    t->from = from;
    t->to = to;
    t->duration = seconds;
    t->style = style;
    t->curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Puts the object at its start position at once, so its place doesn't depend on when the tween
    // first updates.
    t->Sample(0);
    t->PlayForward();
    return t;
}

// A pointing hand whose fingertip is at its object's origin.
ui::Label* Hand(World& w, GameObject* parent) {
    // The offset moves the glyph right and down until the fingertip lies on the parent's origin.
    // Movers animate the parent, so their from and to are fingertip positions. A different glyph
    // or size needs a new offset.
    ui::Label* hand = Glyph(w, parent, "Hand", kGlyphHand, 130, P::kInk, {18, -62, 0});
    hand->effectColor = Color{1, 1, 1, 0.9f};
    hand->effectOffset = {4, -4};
    return hand;
}

// A key cap for the keyboard player, hidden until the tutorial shows a key.
KeyCap* MakeKeyCap(World& w, GameObject* parent, Vector3 position) {
    GameObject* o = ui::MakeObject(w, parent, "KeyCap", position);
    auto* cap = o->AddComponent<KeyCap>();
    // The edge is as large as the face but 8 units lower, so an 8 unit strip shows beneath it as
    // the side of the key.
    cap->edge = ui::MakePanel(w, o, "Edge", {84, 84}, P::kInkSoft, {0, -8, 0});
    cap->face = ui::MakePanel(w, o, "Face", {84, 84}, P::kCard);
    // The caps lie over the sheet, so neither part may take presses meant for it.
    for (auto* panel : {cap->edge.get(), cap->face.get()}) panel->blocksPointer = false;
    // The name and the arrow share the centre of the cap, so they are legible one at a time.
    cap->name = Text(w, o, "Name", 44, P::kInk, {0, 2, 0});
    cap->arrow = Glyph(w, o, "Arrow", kGlyphArrowDown, 54, P::kInk);
    o->SetActive(false);
    return cap;
}

// Level 1's authored guide: the cut runs along its second answer line, then
// the small part above it is dragged down by the fold distance.
struct TutorialPath {
    float cutY = 2;       // world units: the second answer line
    float halfWidth = 9;  // the sheet's half width
    float fold = 4;       // distance between the answer lines
    // Tap mode: where a tap lands on half 1 and on half 2, a little beyond
    // each answer line (world units, on the sheet's middle).
    float tap1Y = 4, tap2Y = -1;
};

TutorialPath PathOfLevelOne(const Game& game) {
    TutorialPath p;
    if (game.images.empty() || !game.images[0]) return p;
    const ImageProperties& first = *game.images[0];
    const Vector2 point1 = first.Point1(), point2 = first.Point2();
    p.cutY = point2.y;
    p.fold = Vector2::Distance(point1, point2);
    if (const Slice169* templ = game.mapTemplate.get()) p.halfWidth = templ->widthRatio;
    // Half 1 lies beyond the first answer line, away from the second.
    const float away = point1.y >= point2.y ? 1.0f : -1.0f;
    p.tap1Y = point1.y + away * 1.5f;
    p.tap2Y = point2.y - away * 1.5f;
    return p;
}

void BuildTutorial(World& w, GameObject* uiRoot, TutorialController& tut,
                   const TutorialPath& path) {
    GameObject* root = &tut.gameObject();
    GameObject* panel = ui::MakeObject(w, root, "TutorialPanel");
    tut.Panel = panel;
    panel->AddComponent<ui::LandscapeFrame>();
    GameObject* overlay = ui::MakeObject(w, panel, "TutPanel");
    tut.tutPanel = overlay;

    ui::SpriteWidget* card = ui::MakePanel(w, overlay, "TextCard", {960, 230}, P::kCard);
    card->anchor = {ui::AnchorX::Centre, ui::AnchorY::Top, {0, -56}};
    card->blocksPointer = false;
    Landscape(card, {ui::AnchorX::Left, ui::AnchorY::Middle, {40, 0}}, 1, {430, 480});
    ui::Label* text = Text(w, &card->gameObject(), "TextTut", 54, P::kInk, {0, 2, 0}, 900);
    text->wrapWidth = 880;
    text->landscapeWrapWidth = 380;
    tut.textTut = text;
    // The guide, the hands and the key caps point at the sheet: they scale with it.
    GameObject* onSheet = ui::MakeObject(w, overlay, "OnSheet");
    onSheet->AddComponent<SheetSpace>();

    const float k = kWorldToDesign;
    const float y = path.cutY * k, x = (path.halfWidth - 0.6f) * k;

    // The dashed guide along the cut, marching to the right.
    constexpr float kDash = 64;
    GameObject* guide = ui::MakeObject(w, onSheet, "NetDut");
    for (float dx = -x; dx + kDash <= x; dx += kDash) {
        auto* dash = ui::MakeObject(w, guide, "Dash", {dx + kDash * 0.25f, 0, 0})
                         ->AddComponent<ui::SpriteWidget>();
        dash->sprite = ui::Theme::Get().disc;
        dash->border = ui::Theme::Get().discBorder;
        dash->borderScale = 7.0f / 64.0f;
        dash->size = {34, 14};
        dash->color = P::kCoral;
    }
    tut.netDut = Mover(guide, {0, y, 0}, {kDash, y, 0}, 0.8f, engine::Tween::Style::Loop);
    tut.netDut->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    GameObject* arrow1 = ui::MakeObject(w, onSheet, "Arrow1", {230, y + 90, 0});
    Glyph(w, arrow1, "Icon", kGlyphArrowRight, 110, P::kCoral)->effectColor = Color{1, 1, 1, 0.8f};
    tut.arrow1 = arrow1;

    GameObject* hand1 = ui::MakeObject(w, onSheet, "Hand1");
    Hand(w, hand1);
    tut.hand1 = Mover(hand1, {-x, y, 0}, {x, y, 0}, 1.8f, engine::Tween::Style::Loop);
    tut.keyCap1 = MakeKeyCap(w, hand1, {150, 20, 0});

    // Dragging: from inside the small part, down by the fold distance.
    const float from = y + 3.0f * k, to = from - path.fold * k;
    GameObject* hand2 = ui::MakeObject(w, onSheet, "Hand2");
    ui::Label* pressingHand = Hand(w, hand2);
    tut.hand2 = Mover(hand2, {0, from, 0}, {0, to, 0}, 1.4f, engine::Tween::Style::Loop);
    auto* press = pressingHand->gameObject().AddComponent<engine::TweenScale>();
    press->from = {1, 1, 1};
    press->to = {0.9f, 0.9f, 1};
    press->duration = 0.35f;
    press->style = engine::Tween::Style::PingPong;
    press->PlayForward();
    tut.hand3 = press;
    tut.keyCap2 = MakeKeyCap(w, hand2, {-150, -20, 0});
    hand2->SetActive(false);
    tut.keyCap3 = MakeKeyCap(w, onSheet, {-150, to - 20, 0});

    GameObject* arrow2 = ui::MakeObject(w, onSheet, "Arrow2", {190, (from + to) * 0.5f, 0});
    Glyph(w, arrow2, "Icon", kGlyphArrowDown, 150, P::kCoral)->effectColor = Color{1, 1, 1, 0.8f};
    tut.arrow2 = arrow2;
    arrow2->SetActive(false);

    // Tap mode: a hand that taps, on half 1 and then on half 2.
    auto tapHand = [&](const char* name, float wy) {
        GameObject* o = ui::MakeObject(w, overlay, name, {0, wy * k, 0});
        ui::Label* hand = Hand(w, o);
        auto* tap = hand->gameObject().AddComponent<engine::TweenScale>();
        tap->from = {1, 1, 1};
        tap->to = {0.8f, 0.8f, 1};
        tap->duration = 0.3f;
        tap->style = engine::Tween::Style::PingPong;
        tap->PlayForward();
        o->SetActive(false);
        return o;
    };
    tut.tapHand1 = tapHand("TapHand1", path.tap1Y);
    tut.tapHand2 = tapHand("TapHand2", path.tap2Y);

    overlay->SetActive(false);
    root->SetActive(false);
    (void)uiRoot;
}

}  // namespace

// Creates the screens first and links them afterwards, because the references run in circles: the
// HUD, the level-complete card and the offer each point to another that points back. The game's
// level definitions and template must already be set, since the tutorial's guide is measured from
// them.
InLevelScreens BuildInLevelScreens(World& world, GameObject* uiRoot, Game& game) {
    InLevelScreens s;
    s.hud = ui::MakeObject(world, uiRoot, "InGameUI")->AddComponent<InGameUI>();
    const HudButtons hudButtons = BuildHud(world, uiRoot, *s.hud);
    // The HUD is switched off here, while the other builders switch off their own objects.
    s.hud->gameObject().SetActive(false);
    s.keywordPanel = BuildKeywordPanel(world, uiRoot);
    s.tutorial =
        ui::MakeObject(world, uiRoot, "TutorialController")->AddComponent<TutorialController>();
    BuildTutorial(world, uiRoot, *s.tutorial, PathOfLevelOne(game));
    s.levelComplete = ui::MakeObject(world, uiRoot, "LevelComplete")->AddComponent<LevelComplete>();
    const CompleteButtons completeButtons = BuildLevelComplete(world, *s.levelComplete);
    s.specialLevel =
        ui::MakeObject(world, uiRoot, "SpecialLevelUI")->AddComponent<SpecialLevelUI>();
    const OfferButtons offerButtons = BuildSpecialLevel(world, *s.specialLevel);

    s.hud->BackgroundImageUI = s.keywordPanel;
    s.hud->textOfKeyWord = s.keywordPanel->Hint;
    s.hud->LevelComplete = s.levelComplete;
    s.levelComplete->InGameUI = s.hud;
    s.levelComplete->SpecialLevelUI = s.specialLevel;
    s.specialLevel->InGameUI = s.hud;
    s.specialLevel->LevelComplete = s.levelComplete;
    s.tutorial->InGameUI = s.hud;
    // The controller gets its screens at this point, so code in Game that uses them must not run
    // earlier.
    game.InGameUI = s.hud;
    game.TutorialController = s.tutorial;
    // The adapter is held through a shared pointer in the game and reaches the HUD and tutorial
    // through the references given here.
    game.screens = std::make_shared<HudLevelScreens>(s.hud, s.tutorial);

    // The key handler gets an object of its own, which is left active, so it doesn't depend on
    // which screen is showing. It needs the screens as well as the buttons collected from the
    // builders.
    s.keys = ui::MakeObject(world, uiRoot, "InLevelKeys")->AddComponent<InLevelKeys>();
    s.keys->hud = s.hud;
    s.keys->levelComplete = s.levelComplete;
    s.keys->specialLevel = s.specialLevel;
    s.keys->tutorial = s.tutorial;
    s.keys->backButton = hudButtons.back;
    s.keys->replayButton = hudButtons.replay;
    s.keys->hintButton = hudButtons.hint;
    s.keys->nextButton = completeButtons.next;
    s.keys->closeButton = completeButtons.close;
    s.keys->playButton = offerButtons.play;
    s.keys->noThanksButton = offerButtons.noThanks;
    return s;
}

// A separate step because the level select is made by the menu builder, which itself needs the
// finished in-level screens. Missing screens are skipped. A null levelSelect is stored as it is
// and clears the links.
void WireLevelSelect(const InLevelScreens& s, LevelSelect* levelSelect) {
    if (s.hud) s.hud->SelectStageUI = levelSelect;
    if (s.levelComplete) s.levelComplete->SelectMapUI = levelSelect;
    if (s.specialLevel) s.specialLevel->SelectMapUI = levelSelect;
}

}  // namespace crease
