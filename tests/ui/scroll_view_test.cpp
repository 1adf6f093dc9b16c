/*
 * Checks scrolling of tall content behind a clip window that stays still on the screen. The view
 * moves its own object and shifts the panel's clipOffset by the opposite amount, so tests that
 * place the scroll by hand must set both. A press may still become a click until the pointer has
 * moved far enough to drag; on release the view can coast, and it springs back if it is past an
 * end. The expected numbers follow from the window, -800 to 800, and the groups' positions.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/clip_panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite_widget.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using crease_test::Recorder;
using crease_test::UiTest;

namespace {

// Six groups 2000 tall, 2150 apart, in a 1600 tall clip window.
class ScrollTest : public UiTest {
  protected:
    GameObject* scrollObject = nullptr;
    ClipPanel* panel = nullptr;
    ScrollView* scroll = nullptr;
    std::vector<GameObject*> groups;
    Recorder* screen = nullptr;

    void SetUp() override {
        UiTest::SetUp();
        screen = world.CreateObject("screen")->AddComponent<Recorder>();
        scrollObject = world.CreateObject("scroll", rootObject);
        panel = scrollObject->AddComponent<ClipPanel>();
        panel->size = {1080, 1600};
        scroll = scrollObject->AddComponent<ScrollView>();
        for (int k = 0; k < 6; ++k) {
            GameObject* g = world.CreateObject("Ex" + std::to_string(k + 1), scrollObject);
            // Each group reaches 1000 above and below its centre, so the content runs from 1000
            // down to -11750 with gaps of 150.
            g->transform().localPosition = {0, -2150.0f * k, 0};
            g->AddComponent<SpriteWidget>()->size = {1000, 2000};
            groups.push_back(g);
        }
    }
    // The clip window in design coordinates, where it should stay the same however far the content
    // is scrolled.
    Rect ClipInDesign() const { return TransformRect(panel->DesignMatrix(), panel->ClipRect()); }
    // Drags from `from` by `dy` in `frames` equal steps and releases.
    void Drag(Vector2 from, float dy, int frames) {
        Press(from);
        // The last step already stands at the end point, so the release adds no movement of its
        // own.
        for (int i = 1; i <= frames; ++i) Hold({from.x, from.y + dy * i / frames});
        Release({from.x, from.y + dy});
    }
    // Runs idle frames until the view rests and returns how many it took. If it does not come to
    // rest, the result is `limit`, so callers pass a limit above the bound they check.
    int SettleFrames(int limit) {
        int n = 0;
        while (scroll->isMoving() && n < limit) {
            Idle();
            ++n;
        }
        return n;
    }
};

TEST_F(ScrollTest, PositionAndOppositeClipOffsetKeepTheWindowStill) {
    const Rect home = TransformRect(panel->DesignMatrix(), panel->ClipRect()).Offset({0, -692});
    for (int e = 0; e < 6; ++e) {
        // Position and clip offset add up to -692 for every e: for e = 2 they are 3600 and -4292.
        // The window therefore stays at -1492 to 108.
        scrollObject->transform().localPosition = {0, 2146.0f * e - 692, 0};
        panel->clipOffset = {0, -2146.0f * e};
        const Rect clip = ClipInDesign();
        EXPECT_NEAR(clip.yMin, home.yMin, 1e-2) << e;
        EXPECT_NEAR(clip.yMax, home.yMax, 1e-2) << e;
        // Group e stands in the window, 4 units lower per group.
        const float groupY =
            groups[e]->GetComponent<SpriteWidget>()->DesignMatrix().MultiplyPoint({}).y;
        // Groups are 2150 apart but each step scrolls 2146, so group 3 stands 12 below the centre.
        EXPECT_NEAR(groupY, clip.center().y - 4.0f * e, 1e-2) << e;
    }
}

TEST_F(ScrollTest, TheClipCentreIsWhereTheWindowRests) {
    panel->clipCenter = {0, 500};
    scrollObject->transform().localPosition = {0, 300, 0};
    panel->clipOffset = {0, -300};
    // Position 300, centre 500 and offset -300 add up to a middle of 500, and half the height of
    // 1600 on either side gives -300 to 1300.
    EXPECT_EQ(ClipInDesign(), (Rect{-540, -300, 540, 1300}));
}

TEST_F(ScrollTest, DragMovesContentThroughAFixedWindowThenCoastsAndSettles) {
    const Rect window = ClipInDesign();
    Press({0, -200});
    for (int i = 1; i <= 10; ++i) Hold({0, -200 + 50.0f * i});
    // The content follows the finger exactly.
    EXPECT_NEAR(scrollObject->transform().localPosition.y, 500, 1e-2);
    EXPECT_NEAR(panel->clipOffset.y, -500, 1e-2);
    Release({0, 300});
    const float afterDrag = scrollObject->transform().localPosition.y;
    EXPECT_TRUE(scroll->isMoving());
    // 50 units a frame at 60 frames a second is about 3000 a second, well above this bound.
    EXPECT_GT(scroll->velocity(), 1000);
    const int frames = SettleFrames(600);
    EXPECT_LT(frames, 300);  // within five seconds
    const float settled = scrollObject->transform().localPosition.y;
    EXPECT_GT(settled, afterDrag + 200);  // momentum carried it on
    EXPECT_NEAR(panel->clipOffset.y, -settled, 1e-2);
    EXPECT_NEAR(ClipInDesign().yMax, window.yMax, 1e-2);
    EXPECT_NEAR(ClipInDesign().yMin, window.yMin, 1e-2);
    EXPECT_FLOAT_EQ(scroll->Overscroll(), 0);
}

TEST_F(ScrollTest, PullingPastTheTopSpringsBackToTheEdge) {
    // The content's top is 200 above the window's top: pulling down 600
    // goes 400 past the edge, with resistance.
    Drag({0, 0}, -600, 12);
    // The content's top, 1000, meets the window's top, 800, at position -200. Without resistance
    // the pull would have ended at -600.
    const float pulled = scrollObject->transform().localPosition.y;
    EXPECT_LT(pulled, -200);
    EXPECT_GT(pulled, -600);  // resisted beyond the edge
    EXPECT_LT(SettleFrames(600), 180);
    EXPECT_NEAR(scrollObject->transform().localPosition.y, -200, 0.5);
    EXPECT_NEAR(panel->clipOffset.y, 200, 0.5);
    EXPECT_FLOAT_EQ(scroll->Overscroll(), 0);
}

TEST_F(ScrollTest, AFlingIntoTheBottomSpringsBackInside) {
    // The content's bottom meets the window's at position 10950. The drag covers 600 of the 1150
    // left, so the coasting must carry the rest and run into the end.
    scrollObject->transform().localPosition = {0, 9800, 0};
    panel->clipOffset = {0, -9800};
    Drag({0, -300}, 600, 6);
    SettleFrames(900);
    EXPECT_FALSE(scroll->isMoving());
    Rect content;
    ASSERT_TRUE(scroll->ContentBounds(content));
    // Both rectangles are in the scroll object's own space, so they compare without a matrix.
    EXPECT_NEAR(panel->ClipRect().yMin, content.yMin, 0.5);  // resting on the bottom end
}

TEST_F(ScrollTest, ContentIsClippedToTheWindowAndCulledOutsideIt) {
    Frame();
    // Only group 0 (-1000..1000) reaches into the window (-800..800).
    EXPECT_EQ(UiCommands().size(), 1u);
    scrollObject->transform().localPosition.y = 1500;
    panel->clipOffset.y = -1500;
    Frame();
    // Now groups 0 (500..2500) and 1 (-1650..350); the window has not moved.
    const auto cmds = UiCommands();
    ASSERT_EQ(cmds.size(), 2u);
    for (const DrawCommand* c : cmds) {
        ASSERT_TRUE(c->clipped);
        // The clip is in screen pixels: 800 either side of the centre at 960 gives 160 to 1760,
        // across the full width.
        EXPECT_NEAR(c->clip.x, 0, 1e-3);
        EXPECT_NEAR(c->clip.w, 1080, 1e-3);
        EXPECT_NEAR(c->clip.y, 960 - 800, 1e-3);
        EXPECT_NEAR(c->clip.h, 1600, 1e-3);
    }
}

TEST_F(ScrollTest, ButtonsInsideScrollOrClickButNeverBoth) {
    auto* tileObject = world.CreateObject("Map1", groups[0]);
    tileObject->AddComponent<SpriteWidget>()->size = {300, 300};
    auto* tile = tileObject->AddComponent<Button>();
    Button::Add(tile->onClick, screen, "OnSelectThis");
    Button::Add(tile->onRelease, screen, "released");

    Press({0, 0});
    Release({0, 0});
    EXPECT_EQ(screen->count("OnSelectThis"), 1);
    EXPECT_FLOAT_EQ(scrollObject->transform().localPosition.y, 0);

    Press({0, 0});
    for (int i = 1; i <= 4; ++i) Hold({0, 30.0f * i});
    // One release came from the click above and one from this press, sent while the pointer is
    // still down.
    EXPECT_EQ(screen->count("released"), 2);  // cancelled once the scroll took over
    // The content has moved the full 120, so the distance spent telling a drag from a click is not
    // lost.
    EXPECT_NEAR(scrollObject->transform().localPosition.y, 120, 1e-2);
    Release({0, 120});
    EXPECT_EQ(screen->count("OnSelectThis"), 1);  // the drag became a scroll
    EXPECT_EQ(screen->count("released"), 2);
}

TEST_F(ScrollTest, APressThatStopsAFlingDoesNotPressATile) {
    auto* tileObject = world.CreateObject("Map1", groups[0]);
    auto* face = tileObject->AddComponent<SpriteWidget>();
    // Large enough to be under the later press: the drag moves it from -500..500 to 100..1100, and
    // a frame of coasting adds little, so y 400 is still on it.
    face->size = {1000, 1000};
    auto* tile = tileObject->AddComponent<Button>();
    Button::Add(tile->onClick, screen, "OnSelectThis");
    Drag({0, -300}, 600, 6);
    ASSERT_GT(std::fabs(scroll->velocity()), 1000);
    Idle();
    const Vector2 onTile{0, 400};
    // Proves the tile really is under the pointer, so the missing click comes from stopping the
    // fling and not from a miss.
    ASSERT_EQ(HitTest(*root, onTile), face);
    Press(onTile);
    Release(onTile);
    EXPECT_EQ(screen->count("OnSelectThis"), 0);
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollTest, TilesScrolledOutOfTheWindowCannotBePressed) {
    auto* tileObject = world.CreateObject("Map11", groups[1]);
    tileObject->transform().localPosition = {0, 1000 - 150, 0};  // top of group 2: y -1300
    tileObject->AddComponent<SpriteWidget>()->size = {300, 300};
    auto* tile = tileObject->AddComponent<Button>();
    Button::Add(tile->onClick, screen, "OnSelectThis");
    // The tile spans -1450 to -1150, wholly below the window's bottom at -800.
    Press({0, -1300});
    Release({0, -1300});
    EXPECT_EQ(screen->count("OnSelectThis"), 0);
    scrollObject->transform().localPosition.y = 1000;
    panel->clipOffset.y = -1000;
    // Scrolled up by 1000, the tile's centre moves from -1300 to -300, inside the window, and the
    // same tile now takes the click.
    Press({0, -300});
    Release({0, -300});
    EXPECT_EQ(screen->count("OnSelectThis"), 1);
}

}  // namespace
