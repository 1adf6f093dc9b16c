// Tap mode through the real game scene: tapping the two half-pictures cuts
// the sheet along the answer line of the half tapped first and folds it by
// itself until the level is won.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/physics.h"
#include "engine/renderers.h"
#include "paper/plane.h"
#include "platform/backends.h"
#include "rules/check_tap.h"
#include "rules/part_of_answer.h"
#include "sheet/edge_of_selected_part.h"
#include "sheet/slice169.h"
#include "support/answer_taps.h"
#include "support/level_fixture.h"
#include "support/case_name.h"

using crease::First_Part;
using crease::testing::Answer;
using crease::testing::AnswerOf;
using crease::testing::BetweenTheLines;
using crease::testing::FixtureOptions;
using crease::testing::LevelFixture;
using crease::testing::OnHalf1;
using crease::testing::OnHalf2;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kStep = 0.2f;  // the automatic fold's advance per step

// The screen size has to equal the one Shot gives its backend, because the flash test turns world
// points into screen points with the camera and uses them directly as pixel positions in the
// picture.
FixtureOptions TapMode(int level = 1) {
    FixtureOptions o;
    o.screenWidth = 540;
    o.screenHeight = 960;
    o.level = level;
    o.mode = crease::Control_Type::Tap;
    return o;
}

// Signed distance of p from the line through linePoint at right angles to u, in world units when u
// has length one. With linePoint (2, 0), u (1, 0) and p (-1, 5) the difference is (-3, 5) and the
// result -3: a point on the line gives 0, and the sign tells on which side p lies.
float Across(Vector3 p, Vector2 linePoint, Vector2 u) {
    return Vector2::Dot(Vector2(p) - linePoint, u);
}

// Reads the alpha the flash has reached at this moment: close to 0 just after a tap has started
// it, kFlashAlpha once it has run its time.
float TweenAlphaOf(const crease::PartOfAnswer& half) {
    return half.flash->material.color.a;
}

crease::CheckTap& Taps(LevelFixture& f) {
    return *f.sheet().checkTap;
}

struct OrderCase {
    bool half1First;
    First_Part first;
    int cutLine;  // the answer line the sheet is cut along
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << (c.half1First ? "half 1 first" : "half 2 first");
}

class TapOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(TapOrder, CutsAlongTheFirstHalfsLineAndFoldsTowardTheOther) {
    const OrderCase c = GetParam();
    LevelFixture f(TapMode());
    const Answer a = AnswerOf(f);
    crease::Slice169& s = f.sheet();
    f.Tap(c.half1First ? OnHalf1(a) : OnHalf2(a));
    EXPECT_FALSE(s.isSliceTap);
    EXPECT_FALSE(s.isSliced);
    // The second tap is split into Press and Release so that the state between them can be
    // checked: the press already logs the hit and sets isSliceTap, while the cut itself waits for
    // the release.
    f.Press(c.half1First ? OnHalf2(a) : OnHalf1(a));
    EXPECT_TRUE(s.isSliceTap);
    EXPECT_EQ(Taps(f).first_Part, c.first);
    EXPECT_EQ(engine::Log::Count("Hit1"), 1u);
    EXPECT_EQ(engine::Log::Count("Hit2"), 1u);
    f.Release(c.half1First ? OnHalf2(a) : OnHalf1(a));  // this frame makes the cut

    ASSERT_TRUE(s.isSliced);
    EXPECT_TRUE(Taps(f).isWin);
    EXPECT_FALSE(s.isClick);
    const Vector2 linePoint = c.cutLine == 1 ? a.point1 : a.point2;
    // Both the current ends of the cut and the remembered old ones must lie on the expected answer
    // line, so the distance of each from that line has to be 0.
    for (const Vector3& end : {s.point1, s.point2, s.oldPoint1, s.oldPoint2})
        EXPECT_NEAR(Across(end, linePoint, a.u), 0, 1e-3);
    const Vector2 toward = c.cutLine == 1 ? a.u : a.u * -1.0f;
    const Vector3 up = s.lineSlicerBar()->transform().up();
    EXPECT_NEAR(up.x, toward.x, 1e-4);
    EXPECT_NEAR(up.y, toward.y, 1e-4);
    // The fold's first step ran in the release of the tap, whose release rule
    // undid it: the sheet lies flat and says so.
    EXPECT_EQ(s.vertices, s.verticesOriginal);
    EXPECT_EQ(s.VectorMove, (Vector2{0, 0}));
    // From the next frame on the fold runs toward the other answer point.
    f.Step();
    EXPECT_GT(Vector2::Dot(s.VectorMove, toward), 0);
    // The part of the move at right angles to the fold direction. For toward = (0.6, 0.8) the
    // vector is (-0.8, 0.6), and their product is 0; anything else here means that the fold drifts
    // sideways.
    EXPECT_NEAR(std::fabs(Vector2::Dot(s.VectorMove, Vector2{-toward.y, toward.x})), 0, 1e-4);
    EXPECT_FALSE(s.lineSlicer->activeSelf());
    EXPECT_FALSE(s.p1->activeSelf());
    EXPECT_FALSE(s.EdgeOfSelected->enabled);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, TapOrder,
                         ::testing::Values(OrderCase{true, First_Part::part1, 1},
                                           OrderCase{false, First_Part::part2, 2}),
                         crease::testing::CaseName());

// Sequences of taps: 1 and 2 for the halves, 0 for a miss.
struct SequenceCase {
    std::vector<int> taps;
    bool completes;
    // Compared only in the rows that complete, so the value given in the other rows has no effect.
    First_Part first;
    bool hitPart1, hitPart2;  // the flags afterwards
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
    for (int t : c.taps) *os << (t == 0 ? "miss " : t == 1 ? "half1 " : "half2 ");
}

class TapSequence : public ::testing::TestWithParam<SequenceCase> {};

// The order of the taps is what counts. In {1, 0, 2, 1} the miss drops half 1, half 2 then becomes
// the first half, and the last tap completes the pair, so part2 is expected. In {1, 2, 0} the cut
// is already made when the miss comes, and both flags stay set.
TEST_P(TapSequence, CompletesOnceBothHalvesAreTappedSinceTheLastMiss) {
    const SequenceCase& c = GetParam();
    LevelFixture f(TapMode());
    const Answer a = AnswerOf(f);
    for (int t : c.taps) f.Tap(t == 0 ? BetweenTheLines(a) : t == 1 ? OnHalf1(a) : OnHalf2(a));
    crease::CheckTap& taps = Taps(f);
    EXPECT_EQ(f.sheet().isSliced, c.completes);
    EXPECT_EQ(taps.isWin, c.completes);
    // The count also covers taps that follow the win: a row that completes must log it once,
    // however many taps it holds.
    EXPECT_EQ(engine::Log::Count("Win"), c.completes ? 1u : 0u);
    if (c.completes) {
        EXPECT_EQ(taps.first_Part, c.first);
    }
    EXPECT_EQ(taps.hitPart1, c.hitPart1);
    EXPECT_EQ(taps.hitPart2, c.hitPart2);
    // Whatever the taps did, the tap checker must still refer to the answer, and both halves to
    // this same checker.
    EXPECT_EQ(taps.imageProperties.get(), &f.answer());
    EXPECT_EQ(f.answer().partOfAnswer1->checkTap.get(), &taps);
    EXPECT_EQ(f.answer().partOfAnswer2->checkTap.get(), &taps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TapSequence,
    ::testing::Values(SequenceCase{{1, 1, 2}, true, First_Part::part1, true, true},
                      SequenceCase{{2, 1}, true, First_Part::part2, true, true},
                      SequenceCase{{2, 2}, false, First_Part::part1, false, true},
                      SequenceCase{{1, 0, 2}, false, First_Part::part1, false, true},
                      SequenceCase{{1, 0, 2, 1}, true, First_Part::part2, true, true},
                      SequenceCase{{0, 1}, false, First_Part::part1, true, false},
                      SequenceCase{{1, 2, 0}, true, First_Part::part1, true, true}),
                         crease::testing::CaseName());

TEST(TapAnswer, AMissForgetsTheTapsButNotTheFlash) {
    LevelFixture f(TapMode());
    const Answer a = AnswerOf(f);
    crease::Slice169& s = f.sheet();
    crease::PartOfAnswer& half1 = *f.answer().partOfAnswer1;
    f.Tap(OnHalf1(a));
    f.Step(30);  // the flash has run its 0.3 s
    EXPECT_NEAR(TweenAlphaOf(half1), crease::PartOfAnswer::kFlashAlpha, 1e-3);
    f.Tap(BetweenTheLines(a));
    EXPECT_EQ(engine::Log::Count("Miss"), 1u);
    EXPECT_FALSE(Taps(f).hitPart1);
    f.Tap(OnHalf2(a));
    // A few more frames give a cut that was wrongly started by this tap the time to show before
    // the two checks below.
    f.Step(3);
    EXPECT_FALSE(s.isSliceTap);
    EXPECT_FALSE(s.isSliced);
    EXPECT_NEAR(TweenAlphaOf(half1), crease::PartOfAnswer::kFlashAlpha, 1e-3)
        << "the miss must leave half 1's flash";
    // Half 1 once more completes the answer, half 2 now counting as first.
    f.Press(OnHalf1(a));
    EXPECT_TRUE(s.isSliceTap);
    EXPECT_EQ(Taps(f).first_Part, First_Part::part2);
    // The flash was at its full value just before this press, so an alpha near 0 can only come
    // from a restart; the tolerance leaves room for what it gains in the frame of the press.
    EXPECT_NEAR(TweenAlphaOf(half1), 0.0f, 0.05f) << "a new tap restarts the flash";
    f.Release(OnHalf1(a));
    EXPECT_TRUE(s.isSliced);
    EXPECT_EQ(engine::Log::Count("Win"), 1u);
}

// Draws the fixture's world as the main camera sees it and reads the picture back. The backend is
// made at the first call and kept for the later ones, so the pictures of a test all come from the
// same renderer and can be compared pixel by pixel.
engine::Image Shot(LevelFixture& f) {
    static std::unique_ptr<engine::Backend> backend = [] {
        std::string error;
        return platform::CreateHeadlessBackend({540, 960}, nullptr, &error);
    }();
    engine::DrawList list;
    engine::DrawWorld(f.world, *f.world.mainCamera(), list);
    list.Sort();
    backend->Render(list);
    return backend->ReadPixels();
}

// The tapped half lights up on its own part of the sheet and nowhere else,
// clearly enough to see, in normal and in high contrast.
class TappedHalfFlash : public ::testing::TestWithParam<bool> {};

// Compares a picture from before the tap with one from after it at sample points a quarter of a
// unit apart, reaching 3 units past the sheet on each side. The samples are sorted by where they
// lie: on the tapped half, on the other half, or off the sheet.
TEST_P(TappedHalfFlash, LightsItsPartOfTheSheetOnly) {
    FixtureOptions o = TapMode(31);
    o.storedKeys = {{"DesktopHighContrast", GetParam() ? 1 : 0}};
    LevelFixture f(o);
    const Answer a = AnswerOf(f);
    const crease::Slice169& s = f.sheet();
    const float W = s.widthRatio, H = s.heightRatio;
    const Vector3 origin = s.transform().position();
    f.Step(5);
    const engine::Image before = Shot(f);
    f.Tap(OnHalf1(a));
    // As many frames as the flash needs to reach its final strength; a picture taken earlier would
    // show the half only partly lit and could miss the threshold below.
    f.Step(30);
    const engine::Image after = Shot(f);
    const engine::Camera& camera = *f.world.mainCamera();
    int inside = 0, lit = 0, elsewhere = 0, changed = 0;
    for (float x = -W - 3; x <= W + 3; x += 0.25f)
        for (float y = -H - 3; y <= H + 3; y += 0.25f) {
            // x and y count from the middle of the sheet, as the answer points do. The camera
            // needs world positions, so the sheet's own position is added here but not in the test
            // against the answer line further down.
            const Vector3 sp = camera.WorldToScreenPoint({origin.x + x, origin.y + y, 0});
            const int px = static_cast<int>(sp.x), py = static_cast<int>(sp.y);
            if (px < 0 || py < 0 || px >= after.width || py >= after.height) continue;
            const engine::Color c0 = before.GetPixel(px, py), c1 = after.GetPixel(px, py);
            const float diff = std::fabs(c0.r - c1.r) + std::fabs(c0.g - c1.g) +
                               std::fabs(c0.b - c1.b);
            const float across = Vector2::Dot(Vector2{x, y} - a.point1, a.u);
            // Samples within 0.1 of the border or of the answer line go into neither count, since
            // a pixel there may show both sides. With W = 9, a sample at x = 9, y = 0 is not below
            // 8.9 and not above 9.1, so it is left out.
            const bool onSheet = std::fabs(x) < W - 0.1f && std::fabs(y) < H - 0.1f;
            if (onSheet && across < -0.1f) {
                ++inside;
                // The difference is summed over red, green and blue: a change of 0.1 in each gives
                // 0.3 and counts as lit, 0.08 in each gives 0.24 and does not.
                lit += diff > 0.25f;  // a plain change of colour, not a tint
            } else if (!onSheet && (std::fabs(x) > W + 0.1f || std::fabs(y) > H + 0.1f)) {
                ++elsewhere;
                changed += diff > 0.02f;
            } else if (onSheet && across > 0.1f) {
                ++elsewhere;
                changed += diff > 0.02f;
            }
        }
    // Without this the next check could pass on nothing: with no sample inside, 0 lit of 0 would
    // satisfy it.
    ASSERT_GT(inside, 100);
    // The few samples that may stay unlit leave room for what is drawn over the half. Of 200
    // samples, 190 have to be lit.
    EXPECT_GE(lit, inside * 95 / 100) << "the tapped half does not stand out";
    EXPECT_EQ(changed, 0) << "the flash reaches outside the tapped half";
}

INSTANTIATE_TEST_SUITE_P(Contrast, TappedHalfFlash, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "HighContrast" : "Normal";
                         });

// What lies under the pointer decides: the first half in the ray's order.
struct RayCase {
    const char* name;
    float blockerZ;  // a collider without a half-picture, or none (NaN)
    float half2Z;    // half 2 moved over half 1's tap point at this depth, or NaN
    const char* expectedLine;
};

void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class TapRay : public ::testing::TestWithParam<RayCase> {};

TEST_P(TapRay, TheFirstHalfOnTheRayDecides) {
    const RayCase c = GetParam();
    LevelFixture f(TapMode());
    const Answer a = AnswerOf(f);
    const Vector2 at = OnHalf1(a);
    // NaN is not equal even to itself, so a comparison with NAN would be false for each row; isnan
    // is what recognises the rows without a blocker.
    if (!std::isnan(c.blockerZ)) {
        engine::GameObject* blocker = f.world.CreateObject("Blocker");
        blocker->transform().localPosition = {at.x, at.y, c.blockerZ};
        blocker->AddComponent<engine::BoxCollider>()->size = {2, 2, 0.1f};
    }
    if (!std::isnan(c.half2Z)) {
        // Half 2 shifted so that its region covers half 1's tap point.
        engine::GameObject& half2 = f.answer().partOfAnswer2->gameObject();
        // Moves half 2's tap point onto half 1's: with half 1 at (-3, 0) and half 2 at (4, 0) the
        // shift is (-7, 0). It is assigned as the position, not added to it, so it relies on half
        // 2 standing at x = 0, y = 0 before.
        const Vector2 shift = OnHalf1(a) - OnHalf2(a);
        half2.transform().localPosition = {shift.x, shift.y, c.half2Z};
    }
    f.Tap(at);
    EXPECT_EQ(engine::Log::Count(c.expectedLine), 1u) << c.name;
    // One tap has one outcome. The sum shows that the half or collider lying further along the ray
    // did not report as well.
    EXPECT_EQ(engine::Log::Count("Hit1") + engine::Log::Count("Hit2") + engine::Log::Count("Miss"),
              1u);
}

// A smaller z is nearer to the camera. Half 2 at -0.6 is therefore met before half 1 and takes the
// tap, while at -0.1 it is met after half 1 and changes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, TapRay,
                         ::testing::Values(RayCase{"half 1 alone", NAN, NAN, "Hit1"},
                                           RayCase{"a plain collider in front is passed over",
                                                   -1.0f, NAN, "Hit1"},
                                           RayCase{"half 2 in front of half 1", NAN, -0.6f, "Hit2"},
                                           RayCase{"half 2 behind half 1", NAN, -0.1f, "Hit1"}),
                         crease::testing::CaseName());

TEST(TapRay, EmptySpaceOrAPlainColliderIsAMiss) {
    LevelFixture f(TapMode());
    const Answer a = AnswerOf(f);
    f.Tap(BetweenTheLines(a));
    EXPECT_EQ(engine::Log::Count("Miss"), 1u);
    engine::GameObject* blocker = f.world.CreateObject("Blocker");
    const Vector2 at = BetweenTheLines(a);
    blocker->transform().localPosition = {at.x, at.y, -1};
    blocker->AddComponent<engine::BoxCollider>()->size = {1, 1, 0.1f};
    f.Step();
    // Makes sure that the ray really meets the blocker and nothing else. If it met nothing, the
    // second miss would just repeat the case of empty space above.
    ASSERT_EQ(engine::Physics::RaycastAll(
                  f.world.mainCamera()->ScreenPointToRay(Vector3(f.ToScreen(at))), 100)
                  .size(),
              1u);
    f.Tap(at);
    EXPECT_EQ(engine::Log::Count("Miss"), 2u);
    EXPECT_EQ(engine::Log::Count("Hit1") + engine::Log::Count("Hit2"), 0u);
}

TEST(TapAnswer, TapsAreNoLongerPassedOnAfterTheCut) {
    LevelFixture f(TapMode());
    const Answer a = AnswerOf(f);
    f.Tap(OnHalf1(a));
    f.Tap(OnHalf2(a));
    ASSERT_TRUE(Taps(f).isWin);
    const First_Part first = Taps(f).first_Part;
    f.Tap(OnHalf2(a));
    f.Tap(BetweenTheLines(a));
    f.Tap(OnHalf1(a));
    // The counts still stand at what the two taps before the cut logged. The tap between the lines
    // would have added a miss had it been passed on.
    EXPECT_EQ(engine::Log::Count("Hit1"), 1u);
    EXPECT_EQ(engine::Log::Count("Hit2"), 1u);
    EXPECT_EQ(engine::Log::Count("Miss"), 0u);
    EXPECT_EQ(Taps(f).first_Part, first);
}

// Taps half 1 then half 2 and returns after the frame that made the cut.
void CutByTapping(LevelFixture& f, const Answer& a) {
    f.Tap(OnHalf1(a));
    f.Tap(OnHalf2(a));
    // ASSERT_TRUE needs a function that returns nothing, and on failure it leaves this helper, not
    // the test that called it.
    ASSERT_TRUE(f.sheet().isSliced);
}

TEST(AutomaticFold, EachStepMovesTheSmallPartAFifthOfAUnitFurther) {
    LevelFixture f(TapMode());
    const Answer a = AnswerOf(f);
    CutByTapping(f, a);
    crease::Slice169& s = f.sheet();
    // The small part lies beyond answer line 1, away from answer point 2.
    std::vector<size_t> small, big;
    for (size_t k = 0; k < 4; ++k)
        (Across(s.verticesOriginal[k], a.point1, a.u) < 0 ? small : big).push_back(k);
    ASSERT_FALSE(small.empty());
    ASSERT_FALSE(big.empty());
    f.Step();  // past the frame of the tap's release, which undoes the first step
    float previous = s.VectorMove.magnitude();
    // The number of steps done so far is worked out from the travel, so the test does not depend
    // on how many ran before: a travel of 0.2 gives 1, and 0.4 would give 2.
    int n = static_cast<int>(std::lround(previous / kStep));
    EXPECT_NEAR(previous, kStep * static_cast<float>(n), 1e-4);
    for (int frame = 0; frame < 3; ++frame) {
        f.Step();
        ++n;
        const Vector2 moved = a.u * (kStep * static_cast<float>(n));
        EXPECT_NEAR(s.VectorMove.x, moved.x, 1e-4) << "step " << n;
        EXPECT_NEAR(s.VectorMove.y, moved.y, 1e-4) << "step " << n;
        for (size_t k : small) {
            const Vector3 d = s.vertices[k] - s.verticesOriginal[k];
            EXPECT_NEAR(d.x, moved.x, 1e-4) << "corner " << k << " step " << n;
            EXPECT_NEAR(d.y, moved.y, 1e-4) << "corner " << k << " step " << n;
        }
        for (size_t k : big)
            EXPECT_NEAR((s.vertices[k] - s.verticesOriginal[k]).magnitude(), 0, 1e-5);
        // The crease lies halfway: on the cut line moved by half the travel.
        const float crease = kStep * static_cast<float>(n) / 2;
        // After three steps the travel is 0.6 and the crease must lie 0.3 from the cut line. It
        // has two ends, so at least two vertices have to be found at that distance.
        int onCrease = 0;
        for (const Vector3& v : s.vertices)
            onCrease += std::fabs(Across(v, a.point1, a.u) - crease) < 1e-3f;
        EXPECT_GE(onCrease, 2) << "step " << n;
    }
}

TEST(AutomaticFold, FoldsUntilTheLevelIsWonAndThenStays) {
    LevelFixture f(TapMode());
    const Answer a = AnswerOf(f);
    CutByTapping(f, a);
    crease::Slice169& s = f.sheet();
    engine::GameObject& outline = s.EdgeOfSelected->gameObject();
    ASSERT_NE(outline.GetComponent<crease::EdgeOfSelectedPart>(), nullptr);
    int frames = 0;
    // The limit turns a fold that never wins into a failed test instead of an endless loop; 200
    // steps of 0.2 would be a travel of 40 units.
    while (!f.checker().isWin && frames < 200) {
        f.Step();
        ++frames;
    }
    ASSERT_TRUE(f.checker().isWin);
    const Vector2 atWin = s.VectorMove;
    // The win may come anywhere within distanceWin of the target, and the fold advances in whole
    // steps, so one step is added to the tolerance.
    EXPECT_NEAR(atWin.magnitude(), a.D, f.answer().distanceWin + kStep);
    const float n = atWin.magnitude() / kStep;
    EXPECT_NEAR(n, std::round(n), 1e-3);
    f.Step(20);
    // Compared exactly: after 20 more frames even a tiny further move would show that the routine
    // is still running.
    EXPECT_EQ(s.VectorMove.x, atWin.x);
    EXPECT_EQ(s.VectorMove.y, atWin.y);
    EXPECT_FALSE(outline.activeSelf()) << "the outline goes away with the win";
    EXPECT_TRUE(s.gameObject().activeSelf());
}

// A strip cut (level 33, half 1 first): folded on past the answer, one crease
// end rounds its corner; when the other would too, the mesh freezes while
// the routine goes on stepping.
TEST(AutomaticFold, AStripRoundsOneCornerThenFreezes) {
    LevelFixture f(TapMode(33));
    const Answer a = AnswerOf(f);
    CutByTapping(f, a);
    crease::Slice169& s = f.sheet();
    ASSERT_EQ(s.casePos, crease::Slice169::eCasePos::TH5);
    s.isMoving = true;  // keeps the answer checker from ending the fold
    auto cornerPassed = [&] { return s.isYOver1 || s.isYOver2 || s.isYOver3 || s.isYOver4; };
    int frames = 0;
    while (!cornerPassed() && frames < 400) {
        f.Step();
        ++frames;
    }
    ASSERT_TRUE(cornerPassed()) << "no crease end reached its corner";
    const int cornerAt = frames;
    std::vector<Vector3> last = s.vertices;
    int frozenAt = -1;
    for (; frames < 800 && frozenAt < 0; ++frames) {
        f.Step();
        // A frame that moves the part changes the vertices, so two equal lists in a row mean that
        // the mesh stands still. The comparison has to come before last is overwritten.
        if (s.vertices == last) frozenAt = frames;
        last = s.vertices;
    }
    ASSERT_GE(frozenAt, 0) << "the fold never froze";
    // The difference is the number of steps after the corner that still changed the mesh. If the
    // corner is passed at frame 60, the first unchanged frame may be 71 at the earliest.
    EXPECT_GT(frozenAt - cornerAt, 10) << "the corner mode should fold on for a while";
    const Vector2 vectorMove = s.VectorMove;
    const float magnitude = s.magDiffP;
    f.Step(10);
    EXPECT_EQ(s.vertices, last);
    EXPECT_EQ(s.VectorMove.x, vectorMove.x);
    EXPECT_EQ(s.VectorMove.y, vectorMove.y);
    // The frozen steps leave the drag length at the shape on screen.
    EXPECT_EQ(s.magDiffP, magnitude);
    EXPECT_EQ(s.VectorMove.x, s.diffP.x);
    EXPECT_EQ(s.VectorMove.y, s.diffP.y);
    EXPECT_FALSE(f.checker().isWin);
}

// The steps of the automatic fold from the cut layout, started with `value`.
std::vector<Vector2> StepsStartedWith(float value) {
    LevelFixture f(TapMode());
    const Answer a = AnswerOf(f);
    CutByTapping(f, a);
    crease::Slice169& s = f.sheet();
    // The fold that the cut started is stopped and the sheet laid flat again, so that the routine
    // started below is the only one moving it and each start value begins from the same layout.
    s.StopAllRoutines();
    s.vertices = s.verticesOriginal;
    s.isUpdateOldDiff = false;
    s.StartRoutine(s.EffectMove(value));
    // Read before any frame has passed, because starting the routine already runs its first step.
    // Each later frame adds the move and then all the vertices, so the lists of two runs can be
    // compared entry by entry.
    std::vector<Vector2> steps{s.VectorMove};
    for (int i = 0; i < 6; ++i) {
        f.Step();
        steps.push_back(s.VectorMove);
        for (const Vector3& v : s.vertices) steps.push_back(Vector2(v));
    }
    return steps;
}

TEST(AutomaticFold, TheStartValueChangesNothing) {
    const std::vector<Vector2> reference = StepsStartedWith(20);
    // The first step runs as the routine starts, then one per frame.
    EXPECT_NEAR(reference.front().magnitude(), kStep, 1e-5);
    for (float value : {0.0f, 3.5f, -7.0f}) {
        const std::vector<Vector2> other = StepsStartedWith(value);
        ASSERT_EQ(other.size(), reference.size());
        for (size_t i = 0; i < reference.size(); ++i) {
            // No tolerance here: the start value must not enter the result even as a rounding
            // difference.
            EXPECT_EQ(other[i].x, reference[i].x) << "value " << value << " entry " << i;
            EXPECT_EQ(other[i].y, reference[i].y) << "value " << value << " entry " << i;
        }
    }
}

// Answer point 2 moved to `gap` from answer line 1, with its line's border ends.
void MoveAnswerPoint2(LevelFixture& f, const Answer& a, float gap) {
    crease::ImageProperties& answer = f.answer();
    const crease::Slice169& s = f.sheet();
    // The point alone is not enough: the ends of its line on the border are stored separately and
    // would still belong to the old place, so they are worked out again below for the same angle.
    answer.solution.point2 = a.point1 + a.u * gap;
    const auto ends =
        paper::BorderCrossings(answer.solution.point2, answer.angle, s.peak3, s.peak2, s.peak0,
                               s.peak1, s.widthRatio, s.heightRatio);
    answer.p1MatchedOfPoint2 = {ends[0].x, ends[0].y, 0};
    answer.p2MatchedOfPoint2 = {ends[1].x, ends[1].y, 0};
}

struct SnapCase {
    float gap;
    bool half1First;
    float expectedOffset;  // of the cut from answer line 1, along u
};

void PrintTo(const SnapCase& c, std::ostream* os) {
    *os << "answer point 2 at " << c.gap << " from line 1, "
        << (c.half1First ? "half 1 first" : "half 2 first");
}

class TapCutSnap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(TapCutSnap, AnswerPointTwoCloseToLineOnePullsTheCut) {
    const SnapCase c = GetParam();
    LevelFixture f(TapMode());
    const Answer a = AnswerOf(f);
    MoveAnswerPoint2(f, a, c.gap);
    f.Tap(c.half1First ? OnHalf1(a) : OnHalf2(a));
    f.Tap(c.half1First ? OnHalf2(a) : OnHalf1(a));
    crease::Slice169& s = f.sheet();
    ASSERT_TRUE(s.isSliced);
    for (const Vector3& end : {s.point1, s.point2})
        EXPECT_NEAR(Across(end, a.point1, a.u), c.expectedOffset, 1e-3)
            << "gap " << c.gap << (c.half1First ? ", half 1 first" : ", half 2 first");
}

// At 0.2 the cut runs through answer point 2 whichever half comes first, so with half 1 first it
// is pulled off its own line. At 0.35 each half keeps its own line, at 0 or at 0.35. The limit for
// the pull therefore lies between the two gaps.
INSTANTIATE_TEST_SUITE_P(Cases, TapCutSnap,
                         ::testing::Values(SnapCase{0.2f, true, 0.2f}, SnapCase{0.2f, false, 0.2f},
                                           SnapCase{0.35f, true, 0.0f},
                                           SnapCase{0.35f, false, 0.35f}),
                         crease::testing::CaseName());

// The outline of the dragged part in slice mode: it follows the part.
TEST(SelectedPartOutline, FollowsTheDraggedPartInSliceMode) {
    FixtureOptions o = TapMode();
    o.mode = crease::Control_Type::Slice;
    LevelFixture f(o);
    const Answer a = AnswerOf(f);
    crease::Slice169& s = f.sheet();
    const Vector2 along{-a.u.y, a.u.x};
    f.Drag(a.point1 - along * 1.0f, a.point1 + along * 1.0f, 4);
    ASSERT_TRUE(s.isSliced);
    f.Step();
    const Vector2 grab = a.point1 - a.u * 1.0f;
    f.Press(grab);
    // Holding once at the point of the press starts the drag without any travel, so the moves
    // below begin from the part's resting place.
    f.Hold(grab);
    std::vector<Vector3> before;
    for (int i = 1; i <= 4; ++i) {
        f.Hold(grab + a.u * (0.3f * static_cast<float>(i)));
        const engine::LineRenderer& line = *s.EdgeOfSelected;
        ASSERT_TRUE(s.isClick);
        EXPECT_TRUE(line.enabled);
        // Written this frame from the part as the previous frame left it, or this one.
        ASSERT_EQ(line.positionCount(), static_cast<int>(s.edgeSliced.size()));
        // The first round has no earlier outline to compare with, before is still empty.
        if (i > 1) {
            EXPECT_NE(line.positions, before) << "the outline did not follow the part";
        }
        before = line.positions;
    }
    // A frame without a new pointer position lets an outline that is one frame behind catch up, so
    // it can now be compared exactly with the part's edge.
    f.Step();
    EXPECT_EQ(s.EdgeOfSelected->positions, s.edgeSliced);
}

TEST(SelectedPartOutline, IsNotDrawnInTapModeWhereThereIsNoDrag) {
    LevelFixture f(TapMode());
    const Answer a = AnswerOf(f);
    CutByTapping(f, a);
    // A drag across the small part is no drag here: the fold stays automatic.
    const Vector2 grab = OnHalf1(a);
    f.Press(grab);
    for (int i = 1; i <= 3; ++i) f.Hold(grab + a.u * (0.5f * static_cast<float>(i)));
    // The pointer ends 1.5 units from where it was pressed, which is 7.5 steps. A fold that
    // followed the pointer would fail this check, while the automatic one stands at a whole number
    // of steps.
    const float n = f.sheet().VectorMove.magnitude() / kStep;
    EXPECT_NEAR(n, std::round(n), 1e-3);
    EXPECT_NEAR(Vector2::Dot(f.sheet().VectorMove.normalized(), a.u), 1, 1e-4);
    EXPECT_FALSE(f.sheet().isClick);
    EXPECT_FALSE(f.sheet().EdgeOfSelected->enabled);
    EXPECT_EQ(f.sheet().EdgeOfSelected->positionCount(), 0);
}

}  // namespace
