/*
 * Sends simulated pointer gestures to buttons and checks which actions run, who receives the press
 * and what is drawn. The fixture puts one button at the design origin and wires its three action
 * lists to a Recorder, so a test plays Press, Hold and Release and then counts names such as
 * "play.click". PointerSpy plays the part of game code and should be told only of presses that the
 * UI did not take. The base SetUp has to run first, because everything here is created in its
 * world.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/sprite_widget.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using crease_test::PointerSpy;
using crease_test::Recorder;
using crease_test::UiTest;

namespace {

class ButtonTest : public UiTest {
  protected:
    Recorder* screen = nullptr;
    Button* button = nullptr;

    void SetUp() override {
        UiTest::SetUp();
        screen = world.CreateObject("screen")->AddComponent<Recorder>();
        button = MakeButtonAt("play", {0, 0}, {300, 120});
    }
    // The widget's size gives the button its hit area, centred on `at`. A 300 by 120 button at the
    // origin covers x from -150 to 150 and y from -60 to 60, and the gesture rows below are chosen
    // around those edges.
    Button* MakeButtonAt(const std::string& name, Vector2 at, Vector2 size) {
        GameObject* o = world.CreateObject(name, rootObject);
        o->transform().localPosition = at;
        o->AddComponent<SpriteWidget>()->size = size;
        auto* b = o->AddComponent<Button>();
        Button::Add(b->onClick, screen, name + ".click");
        Button::Add(b->onPress, screen, name + ".press");
        Button::Add(b->onRelease, screen, name + ".release");
        return b;
    }
};

// A path needs at least one point, since the test reads both its front and its back. With two
// points nothing is held in between.
struct Gesture {
    const char* name;
    std::vector<Vector2> path;  // press at the first point, held through the middle ones,
                                // released at the last
    int clicks;
};

class ButtonGesture : public ButtonTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(ButtonGesture, ClicksOnlyOnAReleaseInsideThatWasNotADrag) {
    const Gesture g = GetParam();
    Press(g.path.front());
    // The first and last points are left out because Press and Release send them. The four-point
    // wobble therefore holds at {6, 5} and {10, 0}.
    for (size_t i = 1; i + 1 < g.path.size(); ++i) Hold(g.path[i]);
    Release(g.path.back());
    EXPECT_EQ(screen->count("play.click"), g.clicks) << g.name;
    // Press and release are expected exactly once in every row, even for a drag or a release
    // outside; only the click depends on the path.
    EXPECT_EQ(screen->count("play.press"), 1) << g.name;
    EXPECT_EQ(screen->count("play.release"), 1) << g.name;
    EXPECT_FALSE(button->isPressed());
}

// "drag within the button" never leaves the hit area but travels 160 units, so distance alone must
// cancel the click. "drag out and back" ends where it began, so comparing only the two end points
// would wrongly give a click. "release just outside" moves only 15 units but crosses the edge at
// 150.
INSTANTIATE_TEST_SUITE_P(
    Gestures, ButtonGesture,
    ::testing::Values(Gesture{"tap", {{0, 0}, {0, 0}}, 1},
                      Gesture{"small wobble", {{0, 0}, {6, 5}, {10, 0}, {10, 0}}, 1},
                      Gesture{"drag within the button", {{-100, 0}, {-40, 0}, {60, 0}}, 0},
                      Gesture{"drag out and back", {{0, 0}, {0, 300}, {0, 0}}, 0},
                      Gesture{"release outside", {{0, 0}, {400, 0}}, 0},
                      Gesture{"release just outside", {{140, 0}, {155, 0}}, 0}),
    [](const auto& row) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "small
        // wobble" becomes "small_wobble". The names must also differ from one another.
        std::string n = row.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST_F(ButtonTest, PressOutsideDoesNothing) {
    // The press misses the button, so the release on top of it has no gesture to finish. The whole
    // call list is checked, which rules out a lone release action too.
    Press({0, 400});
    Release({0, 0});
    EXPECT_TRUE(screen->calls.empty());
}

TEST_F(ButtonTest, APressOnAWidgetNeverReachesGameCode) {
    auto* spy = world.CreateObject("sheet")->AddComponent<PointerSpy>();
    Press({10, 10});
    Hold({20, 10});
    Hold({300, 300});  // dragging off the button keeps the gesture captured
    Release({300, 300});
    EXPECT_EQ(spy->downs, 0);
    EXPECT_EQ(spy->helds, 0);
    EXPECT_EQ(spy->ups, 0);
    // A press elsewhere goes to the game untouched.
    Press({0, 600});
    Hold({0, 650});
    Release({0, 650});
    EXPECT_EQ(spy->downs, 1);
    // The count is 2 although Hold is called once, so helds is not the number of Hold calls.
    EXPECT_EQ(spy->helds, 2);
    EXPECT_EQ(spy->ups, 1);
}

TEST_F(ButtonTest, ABlockingPanelSwallowsPressesWithoutAButton) {
    auto* spy = world.CreateObject("sheet")->AddComponent<PointerSpy>();
    // The panel covers y from 500 to 900, well clear of the play button. The same press is sent
    // twice and only blocksPointer changes in between, so the flag alone explains why the spy's
    // counts stay at 1.
    auto* panel = world.CreateObject("dialog", rootObject)->AddComponent<SpriteWidget>();
    panel->transform().localPosition = {0, 700};
    panel->size = {600, 400};
    Press({0, 700});
    Release({0, 700});
    EXPECT_EQ(spy->downs, 1);  // a decorative widget does not catch presses
    panel->blocksPointer = true;
    Press({0, 700});
    Release({0, 700});
    EXPECT_EQ(spy->downs, 1);
    EXPECT_EQ(spy->ups, 1);
}

TEST_F(ButtonTest, TheTopmostButtonGetsThePress) {
    // This one spans x from -100 to 200 and overlaps the play button, so x = 60 lies inside both.
    // At equal depth the button created later wins.
    Button* cover = MakeButtonAt("cover", {50, 0}, {300, 120});
    Press({60, 0});
    Release({60, 0});
    EXPECT_EQ(screen->count("cover.click"), 1);
    EXPECT_EQ(screen->count("play.click"), 0);
    // A higher depth draws later and is hit first, whatever the tree order.
    button->gameObject().GetComponent<SpriteWidget>()->depth = 1;
    Press({60, 0});
    Release({60, 0});
    EXPECT_EQ(screen->count("play.click"), 1);
    EXPECT_EQ(screen->count("cover.click"), 1);
    // Hidden objects and disabled buttons are not hit.
    button->gameObject().SetActive(false);
    // The two buttons are taken out in different ways: one object is inactive, the other keeps its
    // visible widget but has its Button disabled. That widget does not block the pointer, so the
    // press falls through to the spy.
    cover->enabled = false;
    auto* spy = world.CreateObject("sheet")->AddComponent<PointerSpy>();
    Press({60, 0});
    Release({60, 0});
    EXPECT_EQ(spy->downs, 1);
    EXPECT_EQ(screen->count("cover.click"), 1);
}

TEST_F(ButtonTest, TransparentWidgetsAreNotHit) {
    // Only the alpha changes; size and Button stay as they were. The press action is the one
    // counted because it would run first.
    button->gameObject().GetComponent<SpriteWidget>()->color.a = 0;
    Press({0, 0});
    Release({0, 0});
    EXPECT_EQ(screen->count("play.press"), 0);
}

TEST_F(ButtonTest, PressedLookScalesAndDarkensTheDrawingOnly) {
    Frame();
    ASSERT_EQ(UiCommands().size(), 1u);
    // Takes vertices 0 and 1 as the two ends of a horizontal edge. The width is kept as a number
    // because the commands are read afresh after the press.
    const float restWidth = UiCommands()[0]->vertices[1].x - UiCommands()[0]->vertices[0].x;
    Press({0, 0});
    const DrawCommand* c = UiCommands()[0];
    EXPECT_NEAR(c->vertices[1].x - c->vertices[0].x, restWidth * button->pressedScale, 1e-3);
    // The resting red is 1, so the darkened value equals the factor itself.
    EXPECT_NEAR(c->vertices[0].color.r, button->pressedDarken, 1e-4);
    EXPECT_EQ(button->transform().localScale, Vector3(1, 1, 1));
    Hold({0, 400});  // off the button: normal look
    EXPECT_NEAR(UiCommands()[0]->vertices[0].color.r, 1.0f, 1e-4);
    Release({0, 400});
}

TEST_F(ButtonTest, ACopiedWidgetKeepsItsActionsInsideTheCopy) {
    // A tile template whose button calls an operation on the tile itself,
    // and one on the screen outside the template.
    GameObject* tile = world.CreateTemplate("tile");
    // One action targets a component inside the template and the other a component outside it.
    // Copying must redirect the first to the copy's own Recorder and leave the second alone.
    auto* own = tile->AddComponent<Recorder>();
    GameObject* face = world.CreateObject("face", tile);
    face->AddComponent<SpriteWidget>()->size = {200, 200};
    auto* b = face->AddComponent<Button>();
    Button::Add(b->onClick, own, "OnSelectThis");
    Button::Add(b->onClick, screen, "Tapped");

    GameObject* a = world.Instantiate(*tile, rootObject);
    GameObject* c = world.Instantiate(*tile, rootObject);
    // The faces are 200 wide, so the copies cover x from -400 to -200 and from 200 to 400. A press
    // at 300 hits only the second copy and misses the play button, which ends at 150.
    a->transform().localPosition = {-300, 0};
    c->transform().localPosition = {300, 0};
    auto* copyButton = c->FindChild("face")->GetComponent<Button>();
    EXPECT_EQ(copyButton->onClick[0].target.get(), c->GetComponent<Recorder>());
    EXPECT_EQ(copyButton->onClick[1].target.get(), screen);

    Press({300, 0});
    Release({300, 0});
    EXPECT_EQ(c->GetComponent<Recorder>()->count("OnSelectThis"), 1);
    EXPECT_EQ(a->GetComponent<Recorder>()->count("OnSelectThis"), 0);
    EXPECT_EQ(own->count("OnSelectThis"), 0);
    EXPECT_EQ(screen->count("Tapped"), 1);
}

TEST_F(ButtonTest, ActionsOfADestroyedTargetAreSkipped) {
    auto* other = world.CreateObject("gone")->AddComponent<Recorder>();
    // Added after "play.click" in the same list, so the dead target must neither break the click
    // nor stop the action that is still valid. `other` must not be used once the frame below has
    // run.
    Button::Add(button->onClick, other, "Never");
    world.Destroy(&other->gameObject());
    Frame();  // removed at the end of this frame
    Press({0, 0});
    Release({0, 0});
    EXPECT_EQ(screen->count("play.click"), 1);
}

TEST_F(ButtonTest, ATapWithinOneFrameClicks) {
    // Press and release arrive together with no held frame between them, so both have to be
    // handled in one pass.
    Pointer(true, false, true, {0, 0});
    EXPECT_EQ(screen->count("play.click"), 1);
    EXPECT_EQ(screen->count("play.release"), 1);
}

TEST_F(ButtonTest, HidingAPressedButtonReleasesIt) {
    Press({0, 0});
    button->gameObject().SetActive(false);
    // No frame runs between hiding and this check, so SetActive itself must end the gesture. The
    // later pointer release may add neither a click nor a second release action.
    EXPECT_EQ(screen->count("play.release"), 1);
    Release({0, 0});
    EXPECT_EQ(screen->count("play.click"), 0);
    EXPECT_EQ(screen->count("play.release"), 1);
}

}  // namespace
