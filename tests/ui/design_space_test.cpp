/*
 * Checks the mapping between design space, which has its origin at the screen centre and y
 * pointing up, and screen pixels. Each ScreenCase sets the screen size, then compares the root's
 * scale and visible rectangle, converts points both ways and checks that anchored widgets follow
 * the visible edges. The last test carries the same mapping through to drawn vertices.
 */
#include <gtest/gtest.h>

#include "engine/ui/sprite_widget.h"
#include "ui_fixture.h"
#include "support/case_name.h"

using namespace engine;
using namespace engine::ui;
using crease_test::UiTest;

namespace {

// The scale is the smaller of width / 1080 and height / 1920, and each visible half is half the
// pixels divided by it. For 1536 by 2048 the ratios are 1.422 and 1.067, so the height decides:
// 768 / 1.067 = 720 and 1024 / 1.067 = 960.
struct ScreenCase {
    int width, height;
    float scale;
    float visibleHalfWidth, visibleHalfHeight;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ScreenCase.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}
class DesignSpace : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(DesignSpace, FitsTheDesignRectangleCentredAndShowsTheRest) {
    const ScreenCase c = GetParam();
    world.screen = {c.width, c.height};
    EXPECT_NEAR(root->scale(), c.scale, 1e-4);
    const Rect v = root->VisibleRect();
    EXPECT_NEAR(v.xMax, c.visibleHalfWidth, 0.01);
    EXPECT_NEAR(v.xMin, -c.visibleHalfWidth, 0.01);
    EXPECT_NEAR(v.yMax, c.visibleHalfHeight, 0.01);
    EXPECT_NEAR(v.yMin, -c.visibleHalfHeight, 0.01);
    // The design rectangle is always on screen.
    EXPECT_GE(v.xMax, 540 - 0.01);
    EXPECT_GE(v.yMax, 960 - 0.01);

    const Vector2 centre = root->DesignToScreen({0, 0});
    EXPECT_NEAR(centre.x, c.width / 2.0f, 1e-3);
    EXPECT_NEAR(centre.y, c.height / 2.0f, 1e-3);
    // The visible rectangle's top left corner is the screen's.
    const Vector2 topLeft = root->DesignToScreen({v.xMin, v.yMax});
    EXPECT_NEAR(topLeft.x, 0, 0.05);
    EXPECT_NEAR(topLeft.y, 0, 0.05);
    // y up in design space, down on screen.
    EXPECT_LT(root->DesignToScreen({0, 100}).y, centre.y);
    // The point has different values and signs on its axes, so a swapped or flipped axis in either
    // direction would show.
    const Vector2 back = root->ScreenToDesign(root->DesignToScreen({-300, 700}));
    EXPECT_NEAR(back.x, -300, 1e-3);
    EXPECT_NEAR(back.y, 700, 1e-3);
}

TEST_P(DesignSpace, AnchorsFollowTheVisibleEdges) {
    const ScreenCase c = GetParam();
    world.screen = {c.width, c.height};
    GameObject* o = world.CreateObject("top bar", rootObject);
    auto* bar = o->AddComponent<SpriteWidget>();
    bar->size = {200, 120};
    // With Stretch the x offset is an inset at both sides and replaces the width set above: a
    // visible width of 1080 gives 1040. The y offset of -30 moves the bar down, since y points up.
    bar->anchor = {AnchorX::Stretch, AnchorY::Top, {20, -30}};
    auto* corner = world.CreateObject("back", rootObject)->AddComponent<SpriteWidget>();
    corner->size = {100, 100};
    // The pivot at the lower left makes localPosition the corner itself, so it compares directly
    // with the edge plus 40. The bar keeps its centred pivot, hence the extra 60, half its height.
    corner->pivot = {0, 0};
    corner->anchor = {AnchorX::Left, AnchorY::Bottom, {40, 40}};
    // Anchors are applied during a frame, so positions and sizes are read only after it.
    Frame();
    const Rect v = root->VisibleRect();
    // Stretched across the visible width minus 20 at each side, its top 30 below the edge.
    EXPECT_NEAR(bar->size.x, 2 * c.visibleHalfWidth - 40, 0.01);
    EXPECT_NEAR(o->transform().localPosition.y + 60, v.yMax - 30, 0.01);
    EXPECT_NEAR(o->transform().localPosition.x, 0, 0.01);
    EXPECT_NEAR(corner->transform().localPosition.x, v.xMin + 40, 0.01);
    EXPECT_NEAR(corner->transform().localPosition.y, v.yMin + 40, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Screens, DesignSpace,
                         ::testing::Values(ScreenCase{1080, 1920, 1.0f, 540, 960},
                                           ScreenCase{1080, 2340, 1.0f, 540, 1170},
                                           ScreenCase{1536, 2048, 2048 / 1920.0f, 720, 960},
                                           ScreenCase{540, 960, 0.5f, 540, 960}),
                         crease::testing::CaseName());

TEST_F(UiTest, WidgetsDrawInScreenPixels) {
    world.screen = {1080, 2340};
    auto* w = world.CreateObject("plate", rootObject)->AddComponent<SpriteWidget>();
    w->size = {200, 100};
    w->transform().localPosition = {100, 500, 0};
    Frame();
    auto cmds = UiCommands();
    ASSERT_EQ(cmds.size(), 1u);
    // The bounds start far outside the screen so that the first vertex replaces them, and the
    // result does not depend on vertex order.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (auto& v : cmds[0]->vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    EXPECT_NEAR(minX, 540 + 0, 1e-3);
    EXPECT_NEAR(maxX, 540 + 200, 1e-3);
    // The screen centre is at y 1170 and the plate covers design y from 450 to 550. Flipping the
    // axis turns its upper edge into the smaller value: 620 to 720.
    EXPECT_NEAR(minY, 1170 - 550, 1e-3);
    EXPECT_NEAR(maxY, 1170 - 450, 1e-3);
}

}  // namespace
