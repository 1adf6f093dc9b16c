// The fold's look worked out from a bare paper::Sheet, with nothing of the
// sheet's component: no scene, no level, the plain value alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "paper/sheet_play.h"
#include "sheet/fold_look.h"

namespace {

using crease::FoldShading;
using crease::ShadowOf;
using engine::Vector2;
using engine::Vector3;

constexpr float kCreaseShade = 0.72f;
constexpr Vector2 kShadowOffset{0.28f, -0.4f};

// The bottom strip cut off along y = -6 and folded up by `by`, let go or
// still held.
paper::Sheet StripFolded(float by, bool letGo = true) {
    paper::Sheet s = paper::play::NewSheet();
    EXPECT_TRUE(paper::play::DrawCutThrough(s, {-8, -6, 0}, {8, -6, 0}, 6));
    const Vector3 grip{0, -10, 0};
    if (letGo) {
        paper::play::DragBy(s, grip, {0, by, 0}, 12);
        return s;
    }
    paper::Drag(s, paper::play::Down(grip));
    for (int i = 1; i <= 12; ++i)
        paper::Drag(s, paper::play::Held(grip + Vector3{0, by * static_cast<float>(i) / 12, 0}));
    return s;
}

TEST(FoldLook, AnUncutSheetIsWhiteAndCastsNoShadow) {
    const paper::Sheet s = paper::play::NewSheet();
    const auto shades = FoldShading(s);
    ASSERT_EQ(shades.size(), 4u);
    for (const engine::Color& c : shades) EXPECT_EQ(c, engine::Color::White());
    EXPECT_FALSE(ShadowOf(s));
}

TEST(FoldLook, TheBackStripDarkensTowardTheCrease) {
    const paper::Sheet s = StripFolded(4);
    ASSERT_TRUE(s.isChoosePart);
    ASSERT_NEAR(s.magDiffP, 4, 1e-4);
    const auto shades = FoldShading(s);
    ASSERT_EQ(shades.size(), 16u);
    for (size_t k = 0; k < 8; ++k) EXPECT_EQ(shades[k], engine::Color::White()) << k;
    float darkest = 1, brightest = 0;
    for (size_t k = 8; k < 16; ++k) {
        const engine::Color c = shades[k];
        EXPECT_TRUE(c.r == c.g && c.g == c.b && c.a == 1) << k;
        darkest = std::min(darkest, c.r);
        brightest = std::max(brightest, c.r);
        // Brighter the farther the vertex lies from the crease (half the fold
        // beyond the cut), white half the fold further on.
        const float fromCrease = std::fabs(s.vertices[k].y - (-6 + s.magDiffP / 2));
        EXPECT_NEAR(c.r, kCreaseShade + (1 - kCreaseShade) * std::min(1.0f, fromCrease / 2), 1e-4)
            << k;
    }
    EXPECT_NEAR(darkest, kCreaseShade, 1e-4);
    EXPECT_NEAR(brightest, 1, 1e-4);
}

TEST(FoldLook, TheShadowFadesOutwardFromTheEdgesFacingAwayFromTheLight) {
    for (const float by : {0.5f, 4.0f}) {
        SCOPED_TRACE(by);
        const paper::Sheet s = StripFolded(by, /*letGo=*/false);
        const std::optional<crease::FoldShadow> shadow = ShadowOf(s);
        ASSERT_TRUE(shadow);
        // The lift, and with it the offset, grows with the fold up to one unit.
        const Vector2 offset = kShadowOffset * std::min(1.0f, by);
        const size_t quads = shadow->points.size() / 4;
        ASSERT_GE(quads, 1u);
        ASSERT_EQ(shadow->points.size(), quads * 4);
        ASSERT_EQ(shadow->colours.size(), shadow->points.size());
        ASSERT_EQ(shadow->triangles.size(), quads * 6);
        for (size_t q = 0; q < quads; ++q) {
            const Vector3* p = &shadow->points[q * 4];
            const engine::Color* c = &shadow->colours[q * 4];
            for (int i : {0, 1}) {
                EXPECT_NEAR(p[3 - i].x - p[i].x, offset.x, 1e-5);
                EXPECT_NEAR(p[3 - i].y - p[i].y, offset.y, 1e-5);
                EXPECT_FLOAT_EQ(c[i].a, 0.35f);
                EXPECT_FLOAT_EQ(c[2 + i].a, 0);
            }
        }
    }
}

TEST(FoldLook, AFoldLetGoTooEarlyLooksLikeNoFold) {
    const paper::Sheet s = StripFolded(0.3f);  // shorter than a kept fold: undone
    EXPECT_FALSE(ShadowOf(s));
    for (const engine::Color& c : FoldShading(s)) EXPECT_EQ(c, engine::Color::White());
}

}  // namespace
