/*
 * Checks what is derived from one finished level picture: the printed picture that folds into it,
 * its two halves, and the smaller copies for single screens. Composition sends a gradient through
 * ComposeLevelPictures and compares the results point by point in sheet coordinates. The
 * ScreenCopies tests fill LevelPictures by hand and then call AddScreenCopies, which needs its
 * source pictures set first. ApplyLevelPictures comes after that, as it takes the pictures over
 * onto the definition.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/level_object.h"
#include "content/level_picture.h"
#include "engine/world.h"
#include "rules/image_properties.h"
#include "support/case_name.h"

using namespace crease::content;
using engine::Color;
using engine::Image;
using engine::Vector2;

namespace {

// A finished picture whose colour encodes the position, so shifts show.
Image Gradient(int w, int h) {
    // Both sides must be at least 2, or the divisions by w - 1 and h - 1 become 0 / 0.
    Image g(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) g.SetPixel(x, y, {x / float(w - 1), y / float(h - 1), 0.5f, 1});
    return g;
}

// Turns a sheet point into a pixel. The sheet is centred on the origin with y up and s.W, s.H as
// half extents, while rows count down from the top: on a 9 by 12 sheet and a 300 by 400 image, (0,
// 0) reads pixel (150, 200). Points on the right or bottom edge would index one past the end.
Color At(const Image& img, SheetSize s, Vector2 p) {
    const int x = static_cast<int>((p.x + s.W) / (2 * s.W) * img.width);
    const int y = static_cast<int>((s.H - p.y) / (2 * s.H) * img.height);
    return img.GetPixel(x, y);
}

// The tolerance absorbs pixel rounding: one pixel of a 300 wide gradient changes red by about
// 0.003. Alpha is not compared.
void ExpectSame(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 0.02f);
    EXPECT_NEAR(a.g, b.g, 0.02f);
    EXPECT_NEAR(a.b, b.b, 0.02f);
}

class Composition : public ::testing::TestWithParam<float> {};

// Folding the part below answer line 1 across it by D shows the finished
// picture: P(x) for s(x) < 0 equals G(x + D u); beyond the strip P = G.
TEST_P(Composition, FoldingThePrintedPictureGivesTheFinishedOne) {
    const SheetSize sheet{9, 12};
    AnswerGeometry a;
    a.angle = GetParam();
    a.distance = 4;
    a.point1 = Vector2{0, 0} - NormalToward(a.angle, {0, 0}, {0, 1}) * 1.5f;
    a.normal = NormalToward(a.angle, a.point1, {0, 0});
    const Image g = Gradient(300, 400);
    const LevelPictures p = ComposeLevelPictures(g, sheet, a, Decoy::Repeat, kPaperBack, 300);
    int checked = 0;
    for (float x = -8; x <= 8; x += 1.3f)
        for (float y = -11; y <= 11; y += 1.7f) {
            const Vector2 q{x, y};
            const float s = Vector2::Dot(q - a.point1, a.normal);
            const Vector2 src = q + a.normal * a.distance;
            // The 0.2 gaps keep pixel rounding from reading across a line, and the source must lie
            // on the sheet for At to read it. A point at s = -1 has to show what the finished
            // picture has at s = 3.
            if (s < -0.2f && std::fabs(src.x) < 8.8f && std::fabs(src.y) < 11.8f) {
                ExpectSame(At(p.printed, sheet, q), At(p.finished, sheet, src));
                ++checked;
            } else if (s > a.distance + 0.2f) {
                ExpectSame(At(p.printed, sheet, q), At(p.finished, sheet, q));
                ExpectSame(At(p.half2, sheet, q), At(p.finished, sheet, q));
                EXPECT_EQ(At(p.half1, sheet, q).a, 0.0f);
            }
        }
    // Only the shifted branch counts, so an angle whose points all miss it fails here.
    EXPECT_GT(checked, 5);
    // The back side samples the corner at picture coordinate (0, 0).
    ExpectSame(p.printed.GetPixel(0, p.printed.height - 1), kPaperBack);
}

INSTANTIATE_TEST_SUITE_P(Angles, Composition,
                         ::testing::Values(0.0f, 90.0f, 30.0f, -55.0f, 135.0f),
                         crease::testing::CaseName());

TEST(Composition, HalfOutlinesCoverTheirSides) {
    const SheetSize sheet{9, 12};
    AnswerGeometry a{{0, -2}, 0, 4, {0, 1}};
    const auto below = ClipSheet(sheet, a, a.distance, true);
    const auto above = ClipSheet(sheet, a, a.distance, false);
    ASSERT_EQ(below.size(), 4u);
    ASSERT_EQ(above.size(), 4u);
    float minAbove = 1e9f, maxBelow = -1e9f;
    for (auto p : above) minAbove = std::min(minAbove, p.y);
    for (auto p : below) maxBelow = std::max(maxBelow, p.y);
    EXPECT_FLOAT_EQ(minAbove, 2);
    EXPECT_FLOAT_EQ(maxBelow, 2);
}

}  // namespace

// The completion screen and the picture hint show the finished picture small:
// copies made with the pictures, the same pixels as scaling it on the spot.
struct ScreenCopyCase {
    int width;
    bool completedCopy;  // wider than the completion screen shows it
};
// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter, so it
// has to stay in the namespace of ScreenCopyCase.
void PrintTo(const ScreenCopyCase& c, std::ostream* os) {
    *os << c.width << (c.completedCopy ? " px wide with a completion copy" : " px wide");
}
class ScreenCopies : public ::testing::TestWithParam<ScreenCopyCase> {};

TEST_P(ScreenCopies, AreTheFinishedPictureScaledToTheScreensWidths) {
    const int w = GetParam().width, h = w * 4 / 3;
    LevelPictures pictures;
    pictures.finished = Gradient(w, h);
    AddScreenCopies(pictures);
    if (GetParam().completedCopy) {
        ASSERT_EQ(pictures.completed.width, kCompletedPictureWidth);
        // Multiplying before dividing matters in integers: 1200 / 900 taken first would be 1 and
        // lose the 4:3 shape.
        EXPECT_EQ(pictures.completed.height, h * kCompletedPictureWidth / w);
        EXPECT_EQ(pictures.completed.rgba,
                  engine::Resized(pictures.finished, kCompletedPictureWidth,
                                  h * kCompletedPictureWidth / w)
                      .rgba);
    } else {
        EXPECT_TRUE(pictures.completed.empty()) << "shown as it is";
    }
    ASSERT_EQ(pictures.hint.width, kHintPictureWidth);
    EXPECT_EQ(pictures.hint.rgba,
              engine::Resized(pictures.finished, kHintPictureWidth, h * kHintPictureWidth / w).rgba);
    EXPECT_TRUE(pictures.offer.empty()) << "only a special level's offer shows the printed one";
}

TEST(ScreenCopies, ASpecialLevelAlsoGetsItsOffersPicture) {
    LevelPictures pictures;
    pictures.finished = Gradient(900, 1200);
    pictures.printed = Gradient(900, 1200);
    // The two gradients are equal, so this pixel (blue 0 instead of 0.5) tells a copy of the
    // printed picture from one of the finished picture.
    pictures.printed.SetPixel(0, 0, Color::Black());
    AddScreenCopies(pictures, true);
    ASSERT_EQ(pictures.offer.width, kOfferPictureWidth);
    EXPECT_EQ(pictures.offer.rgba,
              engine::Resized(pictures.printed, kOfferPictureWidth, 1200 * kOfferPictureWidth / 900)
                  .rgba);
}

INSTANTIATE_TEST_SUITE_P(ScreenWidths, ScreenCopies,
                         ::testing::Values(ScreenCopyCase{450, false}, ScreenCopyCase{768, false},
                                           ScreenCopyCase{900, true},
                                           ScreenCopyCase{1200, true}),
                         crease::testing::CaseName());

// The definition shows the copies where they were made and the finished
// picture itself where it is narrow enough; the finished picture is only
// drawn (in a window its pixels live in video memory alone).
TEST(ScreenCopies, ThePicturesOnTheDefinitionUseThem) {
    for (const int w : {450, 900}) {
        engine::World world;
        LevelDefinitionSpec spec;
        spec.answer.point1 = {0, 0};
        spec.answer.normal = {0, 1};
        crease::ImageProperties* def = BuildLevelDefinition(world, spec);
        LevelPictures pictures;
        pictures.finished = Gradient(w, w * 4 / 3);
        pictures.printed = Gradient(w, w * 4 / 3);
        AddScreenCopies(pictures);
        ApplyLevelPictures(*def, spec.sheet, std::move(pictures));
        ASSERT_TRUE(def->BackAnswer.texture);
        EXPECT_TRUE(def->BackAnswer.texture->drawnOnly());
        EXPECT_FALSE(def->Image.texture->drawnOnly()) << "the folded strip samples the printed one";
        ASSERT_TRUE(def->CompletedPicture.texture);
        EXPECT_EQ(def->CompletedPicture.texture->width(), std::min(w, kCompletedPictureWidth));
        // The 450 wide picture needs no copy, so both slots share one texture; the 900 wide one
        // gets its own. The size on the definition is the same either way, whatever the pixel
        // width.
        EXPECT_EQ(def->CompletedPicture.texture == def->BackAnswer.texture, w <= kCompletedPictureWidth);
        EXPECT_EQ(def->CompletedPicture.size, def->BackAnswer.size);
        ASSERT_TRUE(def->HintPicture.texture);
        EXPECT_EQ(def->HintPicture.texture->width(), kHintPictureWidth);
        EXPECT_EQ(def->OfferPicture.texture, def->Image.texture) << "no copy for a plain level";
        ReleaseLevelPictures(*def);
        EXPECT_FALSE(def->CompletedPicture.texture);
        EXPECT_FALSE(def->HintPicture.texture);
    }
}
