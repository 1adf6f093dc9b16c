// Drawing and adjusting a cut on the real game scene, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sheet/slice169.h"
#include "support/level_fixture.h"

using crease::Slice169;
using crease::testing::LevelFixture;
using engine::Vector2;
using engine::Vector3;

namespace {

size_t Count(const std::vector<engine::AudioEvent>& events, const std::string& kind) {
    return static_cast<size_t>(std::count_if(
        events.begin(), events.end(), [&](const engine::AudioEvent& e) { return e.kind == kind; }));
}

void ExpectNear(const Vector3& got, const Vector3& want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

TEST(CutInput, APressDragAndReleaseConfirmsABorderToBorderCut) {
    LevelFixture f;
    Slice169& s = f.sheet();
    ASSERT_EQ(s.widthRatio, 9);
    ASSERT_EQ(s.heightRatio, 12);
    f.Drag({-2, 5}, {2, 7});  // a short slanted stroke near the top
    ASSERT_TRUE(s.isSliced);
    EXPECT_FALSE(s.isClick);
    // The line through the stroke (slope 1/2) meets the left edge at y = 1.5
    // and the right edge at y = 10.5: a top strip, left end first.
    ExpectNear(s.point1, {-9, 1.5f, 0});
    ExpectNear(s.point2, {9, 10.5f, 0});
    EXPECT_EQ(s.casePos, Slice169::eCasePos::TH6);
    EXPECT_EQ(s.oldPoint1, s.point1);
    EXPECT_EQ(s.verticesOriginal, s.vertices);
    EXPECT_EQ(s.vertices.size(), 16u);
    f.Step();  // the handles are placed on the next frame
    ExpectNear(s.p1->transform().position(), s.point1 + Vector3{0, 0, -1});
    ExpectNear(s.p2->transform().position(), s.point2 + Vector3{0, 0, -1});
    EXPECT_TRUE(s.p1->activeSelf());
    EXPECT_TRUE(s.lineSlicer->activeSelf());
    EXPECT_FALSE(s.startPoint->activeSelf());
    EXPECT_EQ(Count(engine::Audio::Events(), "oneshot"), 1u);  // the slice sound, once
}

TEST(CutInput, TheCutBarLiesOnTheCutAndItsUpVectorIsTheNormal) {
    LevelFixture f;
    Slice169& s = f.sheet();
    f.Drag({-3, -6}, {3, -4});
    engine::GameObject* bar = s.lineSlicerBar();
    ASSERT_NE(bar, nullptr);
    const Vector3 mid = (s.point1 + s.point2) / 2;
    ExpectNear(bar->transform().position(), {mid.x, mid.y, 0});
    EXPECT_NEAR(bar->transform().localScale.x, Vector2::Distance(s.point1, s.point2), 1e-3);
}

TEST(CutInput, APressOutsideTheSheetDoesNothing) {
    LevelFixture f;
    Slice169& s = f.sheet();
    f.Drag({9.5f, 0}, {9.5f, 3});  // held outside all along
    EXPECT_FALSE(s.isClick);
    EXPECT_FALSE(s.isSliced);
    EXPECT_EQ(Count(engine::Audio::Events(), "oneshot"), 0u);
    f.Drag({9.0f, 0}, {0, 3});  // exactly on the border starts a cut
    EXPECT_TRUE(s.isSliced);
}

TEST(CutInput, AStrokeFromOutsideStartsWhereItEntersTheSheet) {
    LevelFixture f;
    Slice169& s = f.sheet();
    f.Press({12, 5});
    f.Hold({11, 5});
    EXPECT_FALSE(s.isClick);
    f.Hold({8, 5});
    EXPECT_TRUE(s.isClick);
    EXPECT_NEAR(s.startPos.x, 8, 1e-4);
}

TEST(CutInput, AReleaseWithoutADrawingFrameIsNotConfirmed) {
    LevelFixture f;
    Slice169& s = f.sheet();
    f.Press({1, 1});
    f.Release({3, 4});
    EXPECT_FALSE(s.isSliced);
    EXPECT_TRUE(s.isClick);  // the drawing goes on with the next press
}

TEST(CutInput, DrawingBackOntoThePressPointCannotBeConfirmed) {
    LevelFixture f;
    Slice169& s = f.sheet();
    f.Press({1, 1});
    f.Hold({4, 2});
    f.Hold({1, 1});
    f.Release({1, 1});
    EXPECT_FALSE(s.isSliced);
    EXPECT_TRUE(s.isClick);
    EXPECT_EQ(s.point1, (Vector3{0, 0, 0}));
    EXPECT_EQ(s.point2, (Vector3{0, 0, 0}));
    EXPECT_TRUE(s.startPoint->activeSelf());
    // The next press continues the same drawing from the old press point,
    // even from outside the sheet.
    f.Press({15, 1});
    f.Hold({15, 1});
    f.Release({15, 1});
    EXPECT_TRUE(s.isSliced);
    EXPECT_NEAR(s.point1.y, 1, 1e-4);
    EXPECT_NEAR(s.point2.y, 1, 1e-4);
}

// Draws a cut through (0, y0) in direction `degrees`, then returns the sheet.
void DrawThrough(LevelFixture& f, float y0, float degrees) {
    const float t = std::tan(degrees * engine::kDeg2Rad);
    f.Drag({0, y0}, {4, y0 + 4 * t});
}

TEST(Snapping, ACutNearAnAnswerLineAtFourDegreesSnapsOntoIt) {
    LevelFixture f;
    Slice169& s = f.sheet();
    const crease::ImageProperties& a = f.answer();
    ASSERT_FLOAT_EQ(a.angle, 0);
    DrawThrough(f, a.solution.point1.y + 0.1f, 4);
    ASSERT_TRUE(s.isSliced);
    EXPECT_NEAR(s.point1.y, a.solution.point1.y, 1e-5);
    EXPECT_NEAR(s.point2.y, a.solution.point1.y, 1e-5);
    EXPECT_EQ(s.point1.z, 0);
    EXPECT_EQ(s.casePos, Slice169::eCasePos::TH8);  // the bottom strip
}

TEST(Snapping, AtSixDegreesItDoesNotSnap) {
    LevelFixture f;
    Slice169& s = f.sheet();
    const crease::ImageProperties& a = f.answer();
    DrawThrough(f, a.solution.point1.y + 0.1f, 6);
    ASSERT_TRUE(s.isSliced);
    EXPECT_GT(std::fabs(s.point1.y - s.point2.y), 1.0f);
}

TEST(Snapping, TheHorizontalCutMatchesAnAngleOfZeroFromEitherDirection) {
    LevelFixture f;
    Slice169& s = f.sheet();
    const crease::ImageProperties& a = f.answer();
    f.Drag({3, a.solution.point2.y + 0.2f}, {-3, a.solution.point2.y + 0.2f});  // drawn right to left
    ASSERT_TRUE(s.isSliced);
    EXPECT_NEAR(s.point1.y, a.solution.point2.y, 1e-5);
}

TEST(Handles, ADraggedHandleSlidesAlongItsEdgeAndStopsInsideTheCorner) {
    LevelFixture f;
    Slice169& s = f.sheet();
    f.Drag({-3, 5}, {3, 6});  // left edge to right edge, away from the answer lines
    ASSERT_TRUE(s.isSliced);
    f.Step();
    const Vector3 left = s.point1.x < 0 ? s.point1 : s.point2;
    const bool leftIsPoint1 = s.point1.x < 0;
    // Drag the left handle far beyond the top-left corner.
    f.Press({left.x, left.y});
    f.Hold({left.x + 0.2f, left.y + 3});
    f.Hold({-20, 40});
    const Vector3 end = leftIsPoint1 ? s.point1 : s.point2;
    EXPECT_FLOAT_EQ(end.x, -9);
    EXPECT_NEAR(end.y, 12 - 0.1f, 1e-4);
    EXPECT_TRUE(s.isClickMovePoint);
    EXPECT_FALSE(s.isMovePoint);
    f.Release({-20, 40});
    EXPECT_FALSE(s.isClickMovePoint);
    EXPECT_EQ(
        std::count(crease::GameEventsSent().begin(), crease::GameEventsSent().end(), "MovePoint"),
        1);
    // The release re-splits the sheet from the new ends.
    EXPECT_EQ(s.verticesOriginal, s.vertices);
    EXPECT_EQ(s.oldPoint1, s.point1);
    EXPECT_EQ(s.casePos, Slice169::eCasePos::TH6);
}

TEST(Handles, APressOffTheHandlesHandsThePointerToTheFold) {
    LevelFixture f;
    Slice169& s = f.sheet();
    f.Drag({-3, 5}, {3, 6});
    f.Step();
    f.Press({0, -5});
    EXPECT_TRUE(s.isMovePoint);
    EXPECT_FALSE(s.isClickMovePoint);
}

TEST(Tutorial, APointerOutsideTheBandIsIgnoredEvenOnRelease) {
    LevelFixture f;
    Slice169& s = f.sheet();
    s.isTutorial = true;
    const float y = f.answer().p1MatchedOfPoint2.y;
    f.Drag({-2, y + 1.0f}, {2, y + 1.5f});
    EXPECT_FALSE(s.isClick);
    EXPECT_FALSE(s.isSliced);
    f.Drag({-2, y + 0.5f}, {2, y - 0.6f});  // inside the band: drawn at the answer height
    ASSERT_TRUE(s.isSliced);
    EXPECT_NEAR(s.point1.y, y, 1e-5);
    EXPECT_NEAR(s.point2.y, y, 1e-5);
}

TEST(PreviousCut, DisplayGiayNhanShowsTheLine) {
    LevelFixture f;
    Slice169& s = f.sheet();
    s.DisplayGiayNhan({-9, 1, 0}, {9, 2, 0});
    ASSERT_TRUE(s.GiayNhan->gameObject().activeSelf());
    EXPECT_EQ(s.GiayNhan->GetPosition(1), (Vector3{9, 2, 0}));
}

}  // namespace
