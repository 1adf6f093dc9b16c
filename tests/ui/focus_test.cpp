/*
 * Checks keyboard focus on buttons: which button holds it, which keys it consumes, when its ring
 * shows and how it gives way to the pointer. KeyDown offers one key for one frame; the top
 * FocusScope may act on it, and KeySpy then notes what is left for game code, so an empty `seen`
 * means the focus took the key. Recorder logs the button actions that result. MenuFocus covers a
 * scope that starts on a button, OptionalFocus one that may have no button focused.
 */
#include <gtest/gtest.h>

#include "engine/focus_ring.h"
#include "engine/ui/button.h"
#include "engine/ui/clip_panel.h"
#include "engine/ui/focus.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite_widget.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using crease_test::Recorder;
using crease_test::UiTest;

namespace {

// Records which keys game code sees during the per-frame steps.
class KeySpy : public Component {
    CREASE_COMPONENT(KeySpy, Component)
  public:
    std::vector<Key> seen;
    // Only the keys listed here are recorded. A test that sends another key must add it to the
    // list, or `seen` stays empty whether or not the focus took it.
    void Update() override {
        for (Key k : {Key::Tab, Key::Left, Key::Right, Key::Up, Key::Down, Key::Enter, Key::Space,
                      Key::Escape, Key::C})
            if (world().input.GetKeyDown(k)) seen.push_back(k);
    }
};

class FocusTest : public UiTest {
  protected:
    Recorder* screen = nullptr;
    KeySpy* spy = nullptr;

    void SetUp() override {
        UiTest::SetUp();
        screen = world.CreateObject("screen")->AddComponent<Recorder>();
        spy = world.CreateObject("spy")->AddComponent<KeySpy>();
    }
    GameObject* Panel(const std::string& name) { return world.CreateObject(name, rootObject); }
    Button* MakeButtonAt(GameObject* panel, const std::string& name, Vector2 at,
                         Vector2 size = {200, 100}) {
        GameObject* o = world.CreateObject(name, panel);
        o->transform().localPosition = at;
        o->AddComponent<SpriteWidget>()->size = size;
        auto* b = o->AddComponent<Button>();
        Button::Add(b->onClick, screen, name + ".click");
        Button::Add(b->onPress, screen, name + ".press");
        Button::Add(b->onRelease, screen, name + ".release");
        return b;
    }
    // The key is set before the frame and cleared after it, so one call is exactly one press.
    // Without the clearing, the next frame would see the key, or Shift, again.
    void KeyDown(Key k, bool shift = false) {
        world.input.keysDown = {k};
        world.input.shiftHeld = shift;
        Frame();
        world.input.keysDown.clear();
        world.input.shiftHeld = false;
    }
    // Null means either that no scope is on top or that the top scope has no button focused.
    Button* Focused() {
        FocusScope* s = TopFocusScope(world);
        return s ? s->focused() : nullptr;
    }
};

// Three buttons in a menu's shape: one wide on top, two side by side below.
class MenuFocus : public FocusTest {
  protected:
    FocusScope* scope = nullptr;
    Button *play = nullptr, *settings = nullptr, *language = nullptr;
    void SetUp() override {
        FocusTest::SetUp();
        GameObject* panel = Panel("menu");
        play = MakeButtonAt(panel, "play", {0, 0}, {500, 180});
        settings = MakeButtonAt(panel, "settings", {-170, -300});
        language = MakeButtonAt(panel, "language", {170, -300});
        // The buttons come first because `initial` points at one of them. It can be set only once
        // the scope exists, so Reset() follows to start from it.
        scope = panel->AddComponent<FocusScope>();
        scope->initial = play;
        scope->Reset();
    }
};

TEST_F(MenuFocus, StartsOnTheInitialButtonWithTheRingHidden) {
    Idle();
    // Having the focus and showing it are separate states: a button is focused from the start,
    // while the ring waits for a key.
    EXPECT_EQ(Focused(), play);
    EXPECT_FALSE(world.input.focusVisible);
    EXPECT_EQ(FocusRingTarget(world), nullptr);
}

TEST_F(MenuFocus, ArrowsGoToTheNearestButtonThatWay) {
    struct Step {
        Key key;
        Button* to;
    };
    // Each step starts where the previous one ended. Both lower buttons are equally far from play,
    // and Down is expected to pick settings, the one created first. The repeated Right and Up have
    // no button to go to: the focus stays put instead of wrapping, yet the key is still consumed.
    for (const Step s :
         {Step{Key::Down, settings}, Step{Key::Right, language}, Step{Key::Right, language},
          Step{Key::Left, settings}, Step{Key::Up, play}, Step{Key::Up, play}}) {
        KeyDown(s.key);
        EXPECT_EQ(Focused(), s.to);
    }
    EXPECT_TRUE(spy->seen.empty()) << "the focus took every arrow";
}

TEST_F(MenuFocus, TabAndShiftTabWalkTheOrderRoundAndRound) {
    // No order is given, so Tab follows creation order and wraps from language to play. The loop
    // ends on settings, from where Shift+Tab goes to play and then wraps back to language.
    for (Button* expected : {settings, language, play, settings}) {
        KeyDown(Key::Tab);
        EXPECT_EQ(Focused(), expected);
    }
    for (Button* expected : {play, language}) {
        KeyDown(Key::Tab, true);
        EXPECT_EQ(Focused(), expected);
    }
}

TEST_F(MenuFocus, EnterAndSpaceRunWhatATapRunsOnceAndGameCodeDoesNotSeeThem) {
    KeyDown(Key::Down);
    KeyDown(Key::Enter);
    // Comparing the whole list fixes the order of the three actions and shows that a single key
    // frame runs each of them once.
    EXPECT_EQ(screen->calls,
              (std::vector<std::string>{"settings.press", "settings.release", "settings.click"}));
    KeyDown(Key::Space);
    EXPECT_EQ(screen->count("settings.click"), 2);
    EXPECT_TRUE(spy->seen.empty());
    // Esc is left to the screens.
    KeyDown(Key::Escape);
    EXPECT_EQ(spy->seen, std::vector<Key>{Key::Escape});
    EXPECT_EQ(screen->count("settings.click"), 2);
}

TEST_F(MenuFocus, TheRingShowsAfterAKeyAndHidesWhenThePointerMoves) {
    KeyDown(Key::Down);
    EXPECT_TRUE(world.input.focusVisible);
    ASSERT_NE(FocusRingTarget(world), nullptr);
    EXPECT_EQ(FocusRingTarget(world), settings->gameObject().GetComponent<Widget>());
    // The ring is drawn just before the button, around it.
    const auto ui = UiCommands();
    const Vector2 c = root->DesignToScreen({-170, -300});
    const float outer = CurrentFocusRing().outerWidth;
    // The ring is recognised by its extent: the button's half width of 100 plus the outer width on
    // each side, within one pixel. Adding design units to a screen x like this holds only while
    // the design scale is 1.
    bool ringFound = false;
    for (const DrawCommand* cmd : ui) {
        float minX = 1e9f, maxX = -1e9f;
        bool outerColour = false;
        for (const auto& v : cmd->vertices) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            // One vertex in the outer colour is enough, and only red is compared.
            outerColour = outerColour || v.color.r == CurrentFocusRing().outer.r;
        }
        if (std::fabs(minX - (c.x - 100 - outer)) < 1.0f &&
            std::fabs(maxX - (c.x + 100 + outer)) < 1.0f && outerColour)
            ringFound = true;
    }
    EXPECT_TRUE(ringFound);
    Hold({300, 300});  // the mouse moves, no button
    EXPECT_FALSE(world.input.focusVisible);
    EXPECT_EQ(FocusRingTarget(world), nullptr);
    EXPECT_EQ(Focused(), settings) << "the focus stays where it was";
}

TEST_F(MenuFocus, ThePointerStillClicksAsBefore) {
    KeyDown(Key::Down);
    Press({0, 0});
    Release({0, 0});
    // Settings still had the focus when the pointer pressed play, so the click must follow the
    // pointer and not the focus.
    EXPECT_EQ(screen->count("play.click"), 1);
    EXPECT_EQ(screen->count("settings.click"), 0);
}

TEST_F(MenuFocus, ADialogOnTopOwnsTheFocusAndTheMenuKeepsItsButton) {
    KeyDown(Key::Down);
    GameObject* dialog = Panel("dialog");
    Button* ok = MakeButtonAt(dialog, "ok", {0, 500});
    Button* cancel = MakeButtonAt(dialog, "cancel", {0, 300});
    // This scope has no `initial`, so it starts on its first button. It takes over from the menu's
    // scope without changing it, which is why settings is focused again once the dialog is hidden,
    // with no Reset.
    dialog->AddComponent<FocusScope>();
    Idle();
    EXPECT_EQ(Focused(), ok);
    KeyDown(Key::Down);
    EXPECT_EQ(Focused(), cancel);
    KeyDown(Key::Enter);
    EXPECT_EQ(screen->count("cancel.click"), 1);
    EXPECT_EQ(screen->count("settings.click"), 0);
    dialog->SetActive(false);
    Idle();
    EXPECT_EQ(Focused(), settings);
}

TEST_F(MenuFocus, AHiddenOrDisabledButtonIsSkipped) {
    settings->gameObject().SetActive(false);
    KeyDown(Key::Down);
    EXPECT_EQ(Focused(), language);
    // Here the disabled button is the focused one. Tab must still move on from it, wrapping to
    // play and passing over the hidden settings.
    language->enabled = false;
    KeyDown(Key::Tab);
    EXPECT_EQ(Focused(), play);
}

// The in-level HUD: the sheet owns the keys until Tab steps onto a button.
class OptionalFocus : public FocusTest {
  protected:
    FocusScope* scope = nullptr;
    Button *back = nullptr, *replay = nullptr, *hint = nullptr;
    void SetUp() override {
        FocusTest::SetUp();
        GameObject* hud = Panel("hud");
        back = MakeButtonAt(hud, "back", {-400, 800}, {120, 120});
        replay = MakeButtonAt(hud, "replay", {-400, -800}, {120, 120});
        hint = MakeButtonAt(hud, "hint", {400, -800}, {120, 120});
        scope = hud->AddComponent<FocusScope>();
        // An optional scope starts with no button focused, and `order` sets the Tab sequence
        // explicitly.
        scope->optional = true;
        scope->order = {back, replay, hint};
    }
};

TEST_F(OptionalFocus, WithNoButtonFocusedEveryKeyButTabReachesTheGame) {
    for (Key k :
         {Key::Left, Key::Right, Key::Up, Key::Down, Key::Enter, Key::Space, Key::C, Key::Escape})
        KeyDown(k);
    EXPECT_EQ(spy->seen, (std::vector<Key>{Key::Left, Key::Right, Key::Up, Key::Down, Key::Enter,
                                           Key::Space, Key::C, Key::Escape}));
    EXPECT_EQ(Focused(), nullptr);
    EXPECT_TRUE(screen->calls.empty());
}

TEST_F(OptionalFocus, TabStepsThroughTheButtonsAndBackToTheGame) {
    // The null entry is the game's own stop in the cycle: back, replay, hint, none, then back
    // again. The cast gives the braced list a single element type. As the loop ends on back,
    // Shift+Tab reaches the empty stop first and then hint.
    for (Button* expected : {back, replay, hint, static_cast<Button*>(nullptr), back}) {
        KeyDown(Key::Tab);
        EXPECT_EQ(Focused(), expected);
    }
    KeyDown(Key::Tab, true);
    EXPECT_EQ(Focused(), nullptr);
    KeyDown(Key::Tab, true);
    EXPECT_EQ(Focused(), hint);
    EXPECT_TRUE(spy->seen.empty()) << "Tab never reaches the game";
}

TEST_F(OptionalFocus, WhileAButtonHasTheFocusItTakesArrowsAndEnter) {
    KeyDown(Key::Tab);
    KeyDown(Key::Down);
    // Replay lies straight below back at x -400, so it wins over hint, which is at the same height
    // but 800 units to the side.
    EXPECT_EQ(Focused(), replay);
    KeyDown(Key::Right);
    EXPECT_EQ(Focused(), hint);
    KeyDown(Key::Enter);
    EXPECT_EQ(screen->count("hint.click"), 1);
    EXPECT_TRUE(spy->seen.empty());
    KeyDown(Key::C);  // a key the focus does not act on
    EXPECT_EQ(spy->seen, std::vector<Key>{Key::C});
}

TEST_F(OptionalFocus, APressOfThePointerGivesTheKeysBackToTheGame) {
    KeyDown(Key::Tab);
    ASSERT_EQ(Focused(), back);
    // No HUD button lies at the origin, so the focus is dropped by the press itself and not by
    // another button being clicked.
    Press({0, 0});
    Release({0, 0});
    EXPECT_EQ(Focused(), nullptr);
    KeyDown(Key::Left);
    EXPECT_EQ(spy->seen, std::vector<Key>{Key::Left});
}

TEST_F(FocusTest, AButtonInsideAScrollViewIsScrolledIntoItsWindow) {
    GameObject* panel = Panel("select");
    GameObject* scroll = world.CreateObject("scroll", panel);
    auto* clip = scroll->AddComponent<ClipPanel>();
    clip->size = {1080, 1000};
    auto* view = scroll->AddComponent<ScrollView>();
    std::vector<Button*> tiles;
    // Centres run from 300 down to -1700 in steps of 400, while the window covers y from -500 to
    // 500. Tile 1 still fits, from -250 to 50, but tile 2 would reach from -650 to -350, so
    // scrolling is needed from there on.
    for (int i = 0; i < 6; ++i)
        tiles.push_back(MakeButtonAt(scroll, "tile" + std::to_string(i),
                                     {0, 300.0f - 400.0f * static_cast<float>(i)}, {300, 300}));
    panel->AddComponent<FocusScope>();
    Idle();
    ASSERT_EQ(Focused(), tiles[0]);
    for (int i = 1; i < 6; ++i) {
        KeyDown(Key::Down);
        ASSERT_EQ(Focused(), tiles[static_cast<std::size_t>(i)]);
        // The tile's own 300 by 300 rectangle is taken through its matrix, which includes the
        // scrolled offset. No extra frame runs after the key, so the tile must be fully in view by
        // the end of that same frame.
        const Rect r = TransformRect(
            tiles[static_cast<std::size_t>(i)]->gameObject().GetComponent<Widget>()->DesignMatrix(),
            {-150, -150, 150, 150});
        EXPECT_GE(r.yMin, -500.0f) << "tile " << i << " lies inside the window";
        EXPECT_LE(r.yMax, 500.0f) << "tile " << i;
    }
    EXPECT_GT(view->transform().localPosition.y, 0.0f) << "the content moved up";
}

TEST_F(FocusTest, TheHighContrastRingIsBlackAroundYellow) {
    // The setting takes no world, so it could outlast this test, and the second call switches it
    // back. The checks in between are EXPECT rather than ASSERT, so a failure does not skip that
    // call.
    SetHighContrastFocusRing(true);
    EXPECT_EQ(CurrentFocusRing().outer.r, 0.0f);
    // Yellow has no blue, so this channel tells it apart from the normal inner colour, whose blue
    // is above 0.9.
    EXPECT_EQ(CurrentFocusRing().inner.b, 0.0f);
    SetHighContrastFocusRing(false);
    EXPECT_GT(CurrentFocusRing().inner.b, 0.9f);
}

}  // namespace
