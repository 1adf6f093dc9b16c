// Who gets a press when the immediate-mode GUI and the widgets overlap, and
// where the wheel goes. The pointer is driven as the window delivers it.
#include <gtest/gtest.h>

#include "engine/gui.h"
#include "engine/ui/button.h"
#include "engine/ui/clip_panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite_widget.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using crease_test::PointerSpy;
using crease_test::Recorder;
using crease_test::UiTest;

namespace {

// An immediate-mode button drawn every frame, optionally as the overlay
// that holds the capture (like the rewarded video).
class GuiButton : public Component {
    CREASE_COMPONENT(GuiButton, Component)
  public:
    engine::Rect rect;
    bool overlay = false;
    int clicks = 0;
    void OnGUI() override {
        if (overlay) {
            GUI::OverlayScope scope;
            clicks += GUI::Button(rect);
        } else {
            clicks += GUI::Button(rect);
        }
    }
};

class PointerRoutingTest : public UiTest {
  protected:
    Recorder* screen = nullptr;
    Button* widget = nullptr;
    GuiButton* gui = nullptr;
    PointerSpy* spy = nullptr;

    void SetUp() override {
        UiTest::SetUp();
        GUI::Reset();
        screen = world.CreateObject("screen")->AddComponent<Recorder>();
        // A full-screen shade that blocks, and a widget button on it at the centre.
        auto* shade = world.CreateObject("shade", rootObject)->AddComponent<SpriteWidget>();
        shade->size = {1080, 1920};
        shade->blocksPointer = true;
        GameObject* o = world.CreateObject("next", rootObject);
        o->AddComponent<SpriteWidget>()->size = {400, 400};
        widget = o->AddComponent<Button>();
        Button::Add(widget->onClick, screen, "next");
        spy = world.CreateObject("sheet")->AddComponent<PointerSpy>();
    }
    void TearDown() override {
        GUI::Reset();
        UiTest::TearDown();
    }
    // A GUI button over the widget's centre (screen pixels; 1080x1920 maps 1:1).
    void AddGuiButton(bool overlay) {
        gui = world.CreateObject("gui")->AddComponent<GuiButton>();
        gui->rect = {440, 860, 200, 200};
        gui->overlay = overlay;
        Idle();  // drawn once before any press, as on screen
    }
    void Tap(Vector2 design) {
        Press(design);
        Hold(design);
        Release(design);
    }
};

TEST_F(PointerRoutingTest, AGuiButtonDrawnOverAWidgetTakesThePressFirst) {
    AddGuiButton(false);
    Tap({0, 0});
    EXPECT_EQ(gui->clicks, 1);
    EXPECT_EQ(screen->count("next"), 0) << "the widget beneath heard the press";
    EXPECT_EQ(spy->downs + spy->helds + spy->ups, 0) << "game code saw a taken press";
    // Beside the GUI button the widget gets its press, and the GUI nothing.
    Tap({150, 150});
    EXPECT_EQ(screen->count("next"), 1);
    EXPECT_EQ(gui->clicks, 1);
}

TEST_F(PointerRoutingTest, APressTakenByAWidgetNeverClicksAGuiButton) {
    Press({150, 150});  // on the widget, before the GUI button exists
    gui = world.CreateObject("gui")->AddComponent<GuiButton>();
    gui->rect = {440, 860, 200, 200};
    Hold({0, 0});
    Release({0, 0});
    EXPECT_EQ(gui->clicks, 0);
}

TEST_F(PointerRoutingTest, UnderTheOverlaysCaptureOnlyItsButtonHearsThePointer) {
    AddGuiButton(true);
    GUI::SetPointerCapture(true);
    Tap({300, 500});  // on the shade, far from the overlay's button
    EXPECT_EQ(screen->count("next"), 0);
    Tap({150, 150});  // on the widget
    EXPECT_EQ(screen->count("next"), 0);
    EXPECT_EQ(gui->clicks, 0);
    Tap({0, 0});
    EXPECT_EQ(gui->clicks, 1) << "the overlay's button did not hear its press";
    EXPECT_EQ(screen->count("next"), 0);
    EXPECT_EQ(spy->downs + spy->helds + spy->ups, 0);
}

TEST_F(PointerRoutingTest, ACaptureThatBeginsMidGestureCancelsTheWidgetsPress) {
    AddGuiButton(true);
    Press({150, 150});
    EXPECT_TRUE(widget->isPressed());
    GUI::SetPointerCapture(true);
    Hold({150, 150});
    EXPECT_FALSE(widget->isPressed());
    Release({150, 150});
    EXPECT_EQ(screen->count("next"), 0);
}

TEST_F(PointerRoutingTest, AHeldPressStaysTakenUntilItsRelease) {
    // The device sets held once; the UI must keep the gesture all the way.
    Press({150, 150});
    for (int i = 0; i < 10; ++i) Hold({150, 150});
    EXPECT_TRUE(widget->isPressed());
    Release({150, 150});
    EXPECT_EQ(screen->count("next"), 1);
    EXPECT_EQ(spy->downs + spy->helds + spy->ups, 0);
    // The next frame the pointer is free again for game code.
    auto* free = world.CreateObject("later")->AddComponent<PointerSpy>();
    Press({0, 900});
    Release({0, 900});
    EXPECT_EQ(free->downs, 0) << "the shade blocks it";
    Idle();
    EXPECT_EQ(world.input.pointerOwner, PointerOwner::None) << "after the release frame";
}

// The level select's shape: a header that blocks, a scroll view of tiles.
class WheelTest : public UiTest {
  protected:
    GameObject* scrollObject = nullptr;
    ScrollView* scroll = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        scrollObject = world.CreateObject("scroll", rootObject);
        scrollObject->AddComponent<ClipPanel>()->size = {1080, 900};
        scroll = scrollObject->AddComponent<ScrollView>();
        for (int k = 0; k < 3; ++k) {
            GameObject* tile = world.CreateObject("Map" + std::to_string(k), scrollObject);
            tile->transform().localPosition = {0, -1000.0f * k, 0};
            tile->AddComponent<SpriteWidget>()->size = {900, 900};
            tile->AddComponent<Button>();
        }
        GameObject* header = world.CreateObject("header", rootObject);
        header->transform().localPosition = {0, 850, 0};
        auto* face = header->AddComponent<SpriteWidget>();
        face->size = {1080, 220};
        face->blocksPointer = true;
        face->depth = 10;
    }
    float Scrolled() const { return scrollObject->transform().localPosition.y; }
};

TEST_F(WheelTest, TheWheelScrollsTheViewUnderThePointerWithinItsBounds) {
    Wheel({0, 0}, -2);  // two notches towards the player: later content
    EXPECT_FLOAT_EQ(Scrolled(), 2 * scroll->wheelStep);
    Wheel({0, 0}, 0.5f);  // a touchpad's fraction
    EXPECT_FLOAT_EQ(Scrolled(), 1.5f * scroll->wheelStep);
    Wheel({0, 0}, 50);  // far past the top: stops at it
    EXPECT_FLOAT_EQ(Scrolled(), 0);
    EXPECT_FLOAT_EQ(scrollObject->GetComponent<ClipPanel>()->clipOffset.y, 0);
}

TEST_F(WheelTest, TheWheelOverSomethingElseScrollsNothing) {
    Wheel({0, 850}, -2);  // over the header
    EXPECT_FLOAT_EQ(Scrolled(), 0);
    GUI::SetPointerCapture(true);
    Wheel({0, 0}, -2);  // under an overlay
    GUI::SetPointerCapture(false);
    EXPECT_FLOAT_EQ(Scrolled(), 0);
}

}  // namespace
