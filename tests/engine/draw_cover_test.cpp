// What of a draw list is drawn: commands wholly under a later opaque
// rectangle are left out, a plain opaque rectangle over the whole screen is
// the background fill, and the pixels a frame fills are counted.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/draw_cover.h"
#include "support/case_name.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;

// The window all tests draw into. Its 20000 pixels are the unit of CoverCase::filled, so a 50 by
// 100 rectangle adds 0.25.
constexpr float kW = 100, kH = 200;

// Two triangles over four corners, with texture coordinates spanning the whole picture. Without a
// texture the rectangle is plain colour, the only kind that the table expects to become the fill.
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

// One row of the table: a draw list and what SeenPart must keep of it.
struct CoverCase {
    const char* name;
    std::vector<DrawCommand> commands;  // bottom first
    // A command drawn in pieces repeats its index once for each piece, so {1, 1, 1, 1, 2} is
    // command 1 in four pieces and then command 2 whole.
    std::vector<int> drawn;             // indices into commands
    bool fillFromList;                  // the fill is the list's clear colour
    bool coveredByFirst;
    // The background fill counts as 1.0 and each drawn command adds its area on the screen. When
    // the first command covers everything, the fill is not counted, so that case totals 1.0 and
    // not 2.0.
    double filled;  // in windows
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// bytes of the struct.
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
    // A fresh list numbers its commands from 0 as they are added, so order can be compared with
    // the indices in the table.
    for (const DrawCommand* d : seen.commands) drawn.push_back(d->order);
    EXPECT_EQ(drawn, c.drawn);
    // Works as a check only while kOpaque, the colour that becomes the fill, differs from the
    // list's default clear colour.
    EXPECT_EQ(seen.fill == list.clearColor, c.fillFromList);
    EXPECT_EQ(seen.coveredByFirst, c.coveredByFirst);
    EXPECT_NEAR(engine::FilledPixels(seen, kW, kH) / (kW * kH), c.filled, 1e-6);
}

// The margin is 2 pixels inside a panel's edge: the 80 by 90 panel hides only 76 by 86. The dim
// over it fills 90 * 115 - 76 * 86 = 3814 pixels, or 0.1907, and the panel itself 7200, or 0.36.
// In the two-panel case the upper panel starts at y 45 and hides from 47 down, so the lower one
// fills 47 rows of 100, or 0.235, and the upper one 55 rows, or 0.275. No margin is taken where a
// panel meets the screen's side, or those 47 rows would come with side strips.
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
        // The dim shows around the panel: drawn as four clipped pieces, the
        // panel's inside (less the edge margin) left out.
        CoverCase{"WhatReachesPastThePanelIsDrawnWhereItShows",
                  {Rect(20, 20, 40, 40, kOpaque), Rect(5, 5, 95, 120, kDim),  // 0 hidden
                   Rect(10, 10, 90, 100, kOpaque)},
                  {1, 1, 1, 1, 2}, true, false, 1.0 + (90.0 * 115 - 76 * 86) / 20000 + 0.36},
        CoverCase{"TheEdgeMarginKeepsWhatTouchesThePanelsEdge",
                  {Rect(10, 10, 90, 100, kDim), Rect(10, 10, 90, 100, kOpaque)},
                  {0, 0, 0, 0, 1}, true, false, 1.0 + (80.0 * 90 - 76 * 86) / 20000 + 0.36},
        CoverCase{"ALittleHiddenIsNotWorthPieces",
                  {Rect(0, 0, 100, 100, kDim), Rect(0, 0, 10, 10, kOpaque)},
                  {0, 1}, true, false, 1.505},
        CoverCase{"TwoPanelsTogetherHideWhatNeitherHidesAlone",
                  {Rect(20, 20, 80, 80, kDim), Rect(0, 0, 100, 55, kOpaque),
                   Rect(0, 45, 100, 100, kOpaque)},
                  {1, 2}, true, false, 1.0 + 0.235 + 0.275},  // 1 drawn above 2 only
        CoverCase{"ACommandWithNoAlphaIsNotDrawn",
                  {Rect(0, 0, 100, 200, {1, 1, 1, 0}), Rect(10, 10, 20, 20, kDim)},
                  {1}, true, false, 1.005},
        CoverCase{"OffTheScreenIsNotDrawn",
                  {Rect(-50, -50, -10, -10, kOpaque), Rect(103, 0, 150, 200, kOpaque)},
                  {}, true, false, 1.0}),
    crease::testing::CaseName());

TEST(SeenPart, AClippedCommandCountsOnlyItsClip) {
    DrawList list;
    DrawCommand d = Rect(0, 0, 100, 200, kDim);
    d.clipped = true;
    // The clip is x, y, width, height, unlike Rect's two corners.
    d.clip = {0, 0, 100, 50};
    list.Add(d);
    const engine::SeenDraws seen = engine::SeenPart(list, kW, kH);
    ASSERT_EQ(seen.commands.size(), 1u);
    // The fill's 20000 pixels and the clip's 5000, not the 20000 of the unclipped rectangle.
    EXPECT_NEAR(engine::FilledPixels(seen, kW, kH), kW * kH + 100 * 50, 1e-6);
}

TEST(SeenPart, AClippedOpaqueRectangleHidesOnlyInsideItsClip) {
    DrawList list;
    list.Add(Rect(10, 10, 20, 20, kOpaque));    // inside the clip: hidden
    list.Add(Rect(10, 150, 20, 160, kOpaque));  // outside it: shows
    // The geometry spans the whole screen and the picture is opaque, so only the clip keeps this
    // from covering everything.
    DrawCommand cover = Rect(0, 0, 100, 200, kOpaque, Picture(1));
    cover.clipped = true;
    cover.clip = {0, 0, 100, 100};
    list.Add(cover);
    const engine::SeenDraws seen = engine::SeenPart(list, kW, kH);
    ASSERT_EQ(seen.commands.size(), 2u);
    EXPECT_EQ(seen.commands[0]->order, 1);
    // The cover stops at y 100, so the background still shows below it and has to be filled.
    EXPECT_FALSE(seen.coveredByFirst);
}

// A panel of nine parts (corners, edges, middle) whose picture is see-through
// only at its rounded corners: its middle hides what lies under it.
DrawCommand NinePart(float x0, float y0, float x1, float y1, float border,
                     engine::TexturePtr texture) {
    DrawCommand d;
    d.layer = engine::DrawLayer::UI;
    d.texture = std::move(texture);
    // The border is given in screen pixels, while the texture is always split at its quarters, so
    // corners keep their size however large the panel is.
    const float xs[4] = {x0, x0 + border, x1 - border, x1};
    const float ys[4] = {y0, y0 + border, y1 - border, y1};
    const float us[4] = {0, 0.25f, 0.75f, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Taken before the four corners are added: each part has its own vertices, and its
            // indices count from here.
            const int at = static_cast<int>(d.vertices.size());
            for (int k = 0; k < 4; ++k) {
                // Steps k from 0 to 3 around the part: (i, j), (i+1, j), (i+1, j+1), (i, j+1), the
                // same order as in Rect, so the same six indices fit.
                const int ii = i + (k == 1 || k == 2), jj = j + (k >= 2);
                d.vertices.push_back({xs[ii], ys[jj], us[ii], us[jj], kOpaque});
            }
            for (int k : {0, 1, 2, 0, 2, 3}) d.indices.push_back(at + k);
        }
    return d;
}

// Clears a 2 by 2 block in each corner of a 16 by 16 picture. NinePart's quarter split gives each
// corner part 4 pixels, so the clear blocks fall wholly inside the corner parts.
engine::TexturePtr RoundCorners() {
    engine::Image image(16, 16, {1, 1, 1, 1});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x < 2 || x > 13) && (y < 2 || y > 13))
                image.rgba[(static_cast<size_t>(y) * 16 + x) * 4 + 3] = 0;
    return engine::MakeTexture(std::move(image));
}

TEST(SeenPart, ThePanelsOpaqueMiddleHidesWhatLiesUnderIt) {
    auto texture = RoundCorners();
    // The picture as a whole is not opaque, so anything hidden below must come from judging the
    // parts one by one.
    ASSERT_FALSE(texture->opaque());
    DrawList list;
    // The middle part spans 20 to 80 across and 20 to 180 down, so this lies well inside it,
    // margin included.
    list.Add(Rect(30, 40, 70, 150, kOpaque));  // under the middle: hidden
    list.Add(Rect(30, 40, 70, 150, kDim));     // under the middle: hidden
    list.Add(Rect(2, 2, 12, 12, kOpaque));     // under a round corner: shows
    list.Add(NinePart(0, 0, 100, 200, 20, texture));
    const engine::SeenDraws seen = engine::SeenPart(list, kW, kH);
    ASSERT_EQ(seen.commands.size(), 2u);
    EXPECT_EQ(seen.commands[0]->order, 2);
    EXPECT_EQ(seen.commands[1]->order, 3);
    // Its corners sample the see-through pixels: they hide nothing.
    EXPECT_TRUE(texture->OpaqueWithin(0.25f, 0.25f, 0.75f, 0.75f));
    EXPECT_FALSE(texture->OpaqueWithin(0, 0, 0.25f, 0.25f));
    // 0.85 of 16 is 13.6: pixel 13 is opaque, but smooth sampling there also reads pixel 14, which
    // is clear at the corner. At 0.75 the edge is 12, and its neighbours are still opaque.
    EXPECT_FALSE(texture->OpaqueWithin(0.25f, 0.25f, 0.85f, 0.85f)) << "a pixel's neighbours count";
}

// The pieces of a partly hidden command: whole-pixel clips, none overlapping
// another (a see-through pixel drawn twice would blend twice), together every
// pixel the command may touch outside the panels' insides.
TEST(SeenPart, PiecesDrawEveryShowingPixelOnce) {
    struct Case {
        float x0, y0, x1, y1;
    };
    // Edges between pixels, the exact window, and a rectangle running past the right side of the
    // screen.
    const Case dims[] = {{5.5f, 3.2f, 96.7f, 190.1f}, {0, 0, 100, 200}, {40.3f, 30, 120, 99.9f}};
    for (const Case& d : dims) {
        DrawList list;
        DrawCommand dim = Rect(d.x0, d.y0, d.x1, d.y1, kDim);
        list.Add(dim);
        // The two panels overlap and have fractional edges, so the pieces must go around a joined
        // shape that does not sit on whole pixels.
        list.Add(Rect(10.4f, 20.6f, 60.2f, 80.5f, kOpaque));
        list.Add(Rect(50.5f, 60.5f, 90.5f, 150.5f, kOpaque, Picture(1)));
        const engine::SeenDraws seen = engine::SeenPart(list, kW, kH);
        std::vector<const DrawCommand*> pieces;
        // Pieces keep the order of the command they were cut from, which is how they are told from
        // the two panels.
        for (const DrawCommand* c : seen.commands)
            if (c->order == 0) pieces.push_back(c);
        ASSERT_GE(pieces.size(), 2u) << "partly hidden: drawn in pieces";
        for (const DrawCommand* p : pieces) {
            ASSERT_TRUE(p->clipped);
            EXPECT_EQ(p->clip.x, std::floor(p->clip.x));
            EXPECT_EQ(p->clip.y, std::floor(p->clip.y));
            EXPECT_EQ(p->clip.w, std::floor(p->clip.w));
            EXPECT_EQ(p->clip.h, std::floor(p->clip.h));
        }
        // Left and top edges belong to the box, right and bottom do not, so a pixel on the line
        // between two pieces is counted for one of them only.
        auto inside = [](float x, float y, float x0, float y0, float x1, float y1) {
            return x >= x0 && x < x1 && y >= y0 && y < y1;
        };
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // A pixel is judged by its centre: with the dim starting at x 5.5, pixel 5 has its
                // centre at 5.5 and counts as touched, so a piece's clip must begin at 5 or
                // before.
                const float cx = x + 0.5f, cy = y + 0.5f;
                int drawn = 0;
                for (const DrawCommand* p : pieces)
                    drawn += inside(cx, cy, p->clip.x, p->clip.y, p->clip.x + p->clip.w,
                                    p->clip.y + p->clip.h);
                // Holds for the whole screen, also under the panels, where a pixel in the edge
                // margin may be drawn once or not at all.
                ASSERT_LE(drawn, 1) << "pixel " << x << "," << y;
                const bool underDim = inside(cx, cy, d.x0, d.y0, d.x1, d.y1);
                const bool painted = inside(cx, cy, 10.4f, 20.6f, 60.2f, 80.5f) ||
                                     inside(cx, cy, 50.5f, 60.5f, 90.5f, 150.5f);
                // Pixels under a panel are left free, because the margin decides whether the dim
                // is still drawn there.
                if (underDim && !painted) {
                    ASSERT_EQ(drawn, 1) << "pixel " << x << "," << y;
                }
            }
    }
}

// Asking once before SetImage matters: an answer remembered from the first picture would show up
// as wrong after the second.
TEST(SeenPart, TheOpaqueFigureFollowsTheTexturesVersion) {
    auto texture = Picture(1);
    EXPECT_TRUE(texture->opaque());
    texture->SetImage(engine::Image(4, 4, {1, 1, 1, 0.5f}));
    EXPECT_FALSE(texture->opaque());
}

}  // namespace
