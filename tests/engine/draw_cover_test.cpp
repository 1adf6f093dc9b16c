// What of a draw list is drawn: commands wholly under a later opaque
// rectangle are left out, a plain opaque rectangle over the whole screen is
// the background fill, and the pixels a frame fills are counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw_cover.h"
#include "support/case_name.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;

constexpr float kW = 100, kH = 200;

DrawCommand Rect(float x0, float y0, float x1, float y1, Color c,
                 engine::TexturePtr texture = nullptr) {
    DrawCommand d;
    d.layer = engine::DrawLayer::UI;
    d.texture = std::move(texture);
    d.vertices = {{x0, y0, 0, 0, c}, {x1, y0, 1, 0, c}, {x1, y1, 1, 1, c}, {x0, y1, 0, 1, c}};
    d.indices = {0, 1, 2, 0, 2, 3};
    return d;
}

engine::TexturePtr Picture(float alpha) {
    return engine::MakeTexture(engine::Image(4, 4, {0.2f, 0.4f, 0.6f, alpha}));
}

const Color kOpaque{0.1f, 0.2f, 0.3f, 1.0f};
const Color kDim{0, 0, 0, 0.5f};

struct CoverCase {
    const char* name;
    std::vector<DrawCommand> commands;  // bottom first
    std::vector<int> drawn;             // indices into commands
    bool fillFromList;                  // the fill is the list's clear colour
    bool coveredByFirst;
    double filled;  // in windows
};

void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

class SeenPart : public ::testing::TestWithParam<CoverCase> {};

TEST_P(SeenPart, DrawsWhatShowsAndCountsItsPixels) {
    const CoverCase& c = GetParam();
    DrawList list;
    for (const DrawCommand& d : c.commands) list.Add(d);
    const engine::SeenDraws seen = engine::SeenPart(list, kW, kH);
    std::vector<int> drawn;
    for (const DrawCommand* d : seen.commands) drawn.push_back(d->order);
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(seen.fill == list.clearColor, c.fillFromList);
    EXPECT_EQ(seen.coveredByFirst, c.coveredByFirst);
    EXPECT_NEAR(engine::FilledPixels(seen, kW, kH) / (kW * kH), c.filled, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SeenPart,
    ::testing::Values(
        CoverCase{"NothingHidden",
                  {Rect(0, 0, 50, 100, kDim), Rect(50, 100, 100, 200, kOpaque)},
                  {0, 1}, true, false, 1.5},
        CoverCase{"APlainFullScreenRectangleIsTheFill",
                  {Rect(10, 10, 20, 20, kOpaque), Rect(-5, -5, 105, 205, kOpaque),
                   Rect(0, 0, 50, 200, kDim)},
                  {2}, false, false, 1.5},
        CoverCase{"ASeeThroughFullScreenRectangleHidesNothing",
                  {Rect(10, 10, 20, 20, kOpaque), Rect(0, 0, 100, 200, kDim)},
                  {0, 1}, true, false, 2.005},
        CoverCase{"AnOpaquePictureOverTheScreenIsDrawnFirst",
                  {Rect(10, 10, 20, 20, kOpaque), Rect(0, 0, 100, 200, kOpaque, Picture(1))},
                  {1}, true, true, 1.0},
        CoverCase{"APictureWithSeeThroughPixelsHidesNothing",
                  {Rect(10, 10, 20, 20, kOpaque), Rect(0, 0, 100, 200, kOpaque, Picture(0.99f))},
                  {0, 1}, true, false, 2.005},
        CoverCase{"APanelHidesWhatLiesWhollyUnderIt",
                  {Rect(20, 20, 40, 40, kOpaque), Rect(5, 5, 95, 60, kDim),
                   Rect(0, 0, 100, 100, kOpaque)},
                  {2}, true, false, 1.5},
        CoverCase{"WhatReachesPastThePanelStays",
                  {Rect(20, 20, 40, 40, kOpaque), Rect(5, 5, 95, 120, kDim),  // 0 hidden
                   Rect(10, 10, 90, 100, kOpaque)},
                  {1, 2}, true, false, 1.0 + 0.5175 + 0.36},
        CoverCase{"TheEdgeMarginKeepsWhatTouchesThePanelsEdge",
                  {Rect(10, 10, 90, 100, kDim), Rect(10, 10, 90, 100, kOpaque)},
                  {0, 1}, true, false, 1.72},
        CoverCase{"OffTheScreenIsNotDrawn",
                  {Rect(-50, -50, -10, -10, kOpaque), Rect(103, 0, 150, 200, kOpaque)},
                  {}, true, false, 1.0}),
    crease::testing::CaseName());

TEST(SeenPart, AClippedCommandCountsOnlyItsClip) {
    DrawList list;
    DrawCommand d = Rect(0, 0, 100, 200, kDim);
    d.clipped = true;
    d.clip = {0, 0, 100, 50};
    list.Add(d);
    const engine::SeenDraws seen = engine::SeenPart(list, kW, kH);
    ASSERT_EQ(seen.commands.size(), 1u);
    EXPECT_NEAR(engine::FilledPixels(seen, kW, kH), kW * kH + 100 * 50, 1e-6);
}

TEST(SeenPart, AClippedOpaqueRectangleHidesOnlyInsideItsClip) {
    DrawList list;
    list.Add(Rect(10, 10, 20, 20, kOpaque));    // inside the clip: hidden
    list.Add(Rect(10, 150, 20, 160, kOpaque));  // outside it: shows
    DrawCommand cover = Rect(0, 0, 100, 200, kOpaque, Picture(1));
    cover.clipped = true;
    cover.clip = {0, 0, 100, 100};
    list.Add(cover);
    const engine::SeenDraws seen = engine::SeenPart(list, kW, kH);
    ASSERT_EQ(seen.commands.size(), 2u);
    EXPECT_EQ(seen.commands[0]->order, 1);
    EXPECT_FALSE(seen.coveredByFirst);
}

TEST(SeenPart, TheOpaqueFigureFollowsTheTexturesVersion) {
    auto texture = Picture(1);
    EXPECT_TRUE(texture->opaque());
    texture->SetImage(engine::Image(4, 4, {1, 1, 1, 0.5f}));
    EXPECT_FALSE(texture->opaque());
}

}  // namespace
