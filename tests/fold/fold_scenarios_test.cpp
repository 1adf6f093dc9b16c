// The cut, split and fold played through the game scene as a player reaches
// them, with the pointer delivered as the window delivers it (down once,
// moves, up once), and the screen read back where the player would see a
// fault: a win without a fold, an automatic fold that is not drawn, a cut
// through the centre, a re-split drawn with an old list, a frozen strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/motion.h"
#include "paper/cut_cases.h"
#include "paper/plane.h"
#include "platform/backends.h"
#include "rules/check_tap.h"
#include "rules/win_check_slice_mode.h"
#include "save/data_player.h"
#include "sheet/slice169.h"
#include "support/answer_taps.h"
#include "support/level_fixture.h"
#include "support/case_name.h"

namespace {

using crease::Slice169;
using crease::testing::FixtureOptions;
using crease::testing::LevelFixture;
using engine::Color;
using engine::Image;
using engine::Vector2;
using engine::Vector3;
using C = Slice169::eCasePos;

// Level 3's answer: two level lines, 4.75 apart.
constexpr float kLine1 = 2.197f;
constexpr float kLevel3Distance = 4.75f;

FixtureOptions Options(int level, int w = 540, int h = 960,
                       crease::Control_Type mode = crease::Control_Type::Slice) {
    FixtureOptions o;
    o.level = level;
    o.screenWidth = w;
    o.screenHeight = h;
    o.mode = mode;
    return o;
}

// The game as drawn this frame, by the headless back end.
Image Shot(LevelFixture& f) {
    static std::map<std::pair<int, int>, std::unique_ptr<engine::Backend>> backends;
    const std::pair<int, int> size{f.world.screen.width, f.world.screen.height};
    auto& backend = backends[size];
    if (!backend) {
        std::string error;
        backend = platform::CreateHeadlessBackend({size.first, size.second}, nullptr, &error);
    }
    EXPECT_TRUE(backend);
    if (!backend) return {};
    engine::DrawList list;
    engine::DrawWorld(f.world, *f.world.mainCamera(), list);
    list.Sort();
    backend->Render(list);
    return backend->ReadPixels();
}

float ColourDistance(Color a, Color b) {
    return (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b)) / 3;
}

// The sheet's own picture at a point of the flat sheet.
Color PictureAt(LevelFixture& f, Vector2 p) {
    const Slice169& s = f.sheet();
    const Image& picture = s.meshRenderer->material.texture->image();
    return picture.Sample((p.x + s.widthRatio) / (2 * s.widthRatio),
                          (s.heightRatio - p.y) / (2 * s.heightRatio));
}

bool InsidePolygon(const std::vector<Vector2>& poly, Vector2 p, float margin) {
    // Convex, either winding: inside every edge by at least `margin`.
    int sign = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const Vector2 e = b - a;
        const float len = e.magnitude();
        if (len < 1e-6f) continue;
        const float d = (e.x * (p.y - a.y) - e.y * (p.x - a.x)) / len;
        if (std::fabs(d) < margin) return false;
        const int s = d > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

// The cut layout's outline of one part.
std::vector<Vector2> PartOutline(const Slice169& s, bool small) {
    const paper::cut::CutCase& c = paper::cut::kCutCases[static_cast<size_t>(s.casePos)];
    const paper::cut::IndexList& l = small ? c.smallPart : c.bigPart;
    std::vector<Vector2> out;
    for (int i = 0; i < l.count; ++i)
        out.emplace_back(s.verticesOriginal[static_cast<size_t>(l.v[static_cast<size_t>(i)])]);
    return out;
}

// The share of points of `region` (sheet coordinates before the fold) whose
// pixel, moved by `offset`, shows the picture at the unmoved point.
float ShareDrawnAt(LevelFixture& f, const Image& shot, const std::vector<Vector2>& region,
                   Vector2 offset, const std::function<bool(Vector2)>& skip = {}) {
    const Slice169& s = f.sheet();
    int compared = 0, close = 0;
    for (float x = -s.widthRatio; x <= s.widthRatio; x += 0.31f)
        for (float y = -s.heightRatio; y <= s.heightRatio; y += 0.37f) {
            const Vector2 p{x, y};
            if (!InsidePolygon(region, p, 0.3f) || (skip && skip(p))) continue;
            const Vector2 at = p + offset;
            const Vector3 sp = f.world.mainCamera()->WorldToScreenPoint({at.x, at.y, 0});
            const int px = static_cast<int>(sp.x), py = static_cast<int>(sp.y);
            if (px < 0 || py < 0 || px >= shot.width || py >= shot.height) continue;
            ++compared;
            // Within two pixels: the picture's outlines are sampled a pixel apart.
            const Color want = PictureAt(f, p);
            bool found = false;
            for (int dy = -2; dy <= 2 && !found; ++dy)
                for (int dx = -2; dx <= 2 && !found; ++dx) {
                    const int qx = std::clamp(px + dx, 0, shot.width - 1);
                    const int qy = std::clamp(py + dy, 0, shot.height - 1);
                    found = ColourDistance(shot.GetPixel(qx, qy), want) < 0.08f;
                }
            close += found;
        }
    EXPECT_GT(compared, 50) << "too few points to compare";
    return compared ? static_cast<float>(close) / static_cast<float>(compared) : 0;
}

// Every vertex a front triangle of the drawn mesh uses samples the picture
// inside it (a front triangle drawn with a tip past a corner stretches).
void ExpectFrontTrianglesInsideThePicture(const Slice169& s) {
    const engine::Mesh& m = s.mesh->mesh;
    const auto& tri = m.triangles();
    const auto& uv = m.uv();
    for (size_t t = 0; t + 2 < tri.size(); t += 3) {
        const bool front = tri[t] < 8 && tri[t + 1] < 8 && tri[t + 2] < 8;
        if (!front) continue;
        for (size_t i = 0; i < 3; ++i) {
            const Vector2 c = uv[static_cast<size_t>(tri[t + i])];
            EXPECT_TRUE(c.x >= -1e-4f && c.x <= 1 + 1e-4f && c.y >= -1e-4f && c.y <= 1 + 1e-4f)
                << "triangle " << t / 3 << " vertex " << tri[t + i] << " samples " << c.x << ","
                << c.y;
        }
    }
}

// Level 3: a level cut 0.2 off answer line 1 (`offset` more), drawn left to right.
void CutNearLineOne(LevelFixture& f, float offset = 0.2f) {
    const float y = kLine1 + offset;
    f.Press({-3, y});
    f.Hold({-1, y});
    f.Hold({3, y});
    f.Release({3, y});
}

// 1. A drag in the refused direction moves nothing, so its release wins nothing.
TEST(FoldScenario, AReleaseAfterARefusedDragWinsNothing) {
    LevelFixture f(Options(3));
    Slice169& s = f.sheet();
    CutNearLineOne(f);
    ASSERT_EQ(s.casePos, C::TH6);
    ASSERT_NEAR(s.point1.y, kLine1, 1e-5);
    f.Step();
    // The big part pulled away from the cut by the answer's distance, in one frame.
    f.Press({0, -6});
    f.Hold({0, -6 - kLevel3Distance});
    f.Release({0, -6 - kLevel3Distance});
    f.Step(200);
    EXPECT_EQ(s.vertices, s.verticesOriginal);
    EXPECT_EQ(s.VectorMove, (Vector2{0, 0}));
    EXPECT_FALSE(f.checker().isWin);
    EXPECT_EQ(engine::Log::Count("Win"), 0u);
    EXPECT_FALSE(save::DataPlayer::IsCompletedMap(3));
}

// A fold that stays, then a flick back past its start: the flick is refused
// and the published offset stays the one drawn, not the flick's.
TEST(FoldScenario, ARefusedFlickAfterAFoldKeepsTheDrawnOffset) {
    LevelFixture f(Options(3));
    Slice169& s = f.sheet();
    CutNearLineOne(f);
    f.Step();
    f.Press({0, 6});  // the top strip, dragged down across the cut
    for (int i = 1; i <= 10; ++i) f.Hold({0, 6 - 0.3f * static_cast<float>(i)});
    ASSERT_TRUE(s.isChoosePart && s.isChooseSmallPart);
    f.Hold({0, 9});  // back up past the start in one frame
    f.Release({0, 9});
    f.Step();
    EXPECT_TRUE(s.isChoosePart) << "a fold of 3 stays";
    const Vector3 drawn = s.vertices[4] - s.verticesOriginal[4];
    EXPECT_NEAR(drawn.y, -3, 1e-3);
    EXPECT_NEAR(s.VectorMove.x, drawn.x, 1e-4);
    EXPECT_NEAR(s.VectorMove.y, drawn.y, 1e-4);
    EXPECT_FALSE(f.checker().isWin);
}

// 2. Tap mode: the automatic fold is drawn frame by frame, the cut's
// handles stay hidden, and after the win nothing re-splits the sheet.
TEST(FoldScenario, TapModesAutomaticFoldIsDrawnAndLeavesNoHandles) {
    LevelFixture f(Options(31, 1080, 1920, crease::Control_Type::Tap));
    Slice169& s = f.sheet();
    const crease::testing::Answer a = crease::testing::AnswerOf(f);
    const Image before = Shot(f);
    f.Tap(crease::testing::OnHalf1(a));
    f.Tap(crease::testing::OnHalf2(a));
    ASSERT_TRUE(s.isSliced);
    const std::vector<Vector2> small = PartOutline(s, true);
    auto handlesHidden = [&] {
        return !s.p1->activeInHierarchy() && !s.p2->activeInHierarchy() &&
               !s.lineSlicer->activeInHierarchy();
    };
    for (int frame = 0; frame < 9; ++frame) {
        f.Step();
        ASSERT_TRUE(handlesHidden()) << "frame " << frame;
    }
    // The mesh on screen is the folded one (the step of this frame's end is
    // drawn next frame), before the win's own effect.
    ASSERT_FALSE(f.checker().isWin);
    const Vector3 drawn = s.mesh->mesh.vertices().at(4) - s.verticesOriginal[4];
    const Vector2 offset{drawn.x, drawn.y};
    ASSERT_GT(offset.magnitude(), 1.4f);
    EXPECT_NEAR(Vector2::Distance(offset, s.VectorMove), 0.2f, 1e-3f) << "one step behind at most";
    const Image folding = Shot(f);
    const float folded = ShareDrawnAt(f, folding, small, offset);
    const float flat = ShareDrawnAt(f, before, small, offset);
    RecordProperty("share_folded", std::to_string(folded));
    RecordProperty("share_flat", std::to_string(flat));
    EXPECT_GT(folded, 0.9f) << "the moving part is not drawn where the fold has taken it";
    EXPECT_LT(flat, folded - 0.2f) << "the flat sheet should not already look folded there";

    for (int frame = 0; !f.checker().isWin && frame < 400; ++frame) {
        f.Step();
        ASSERT_TRUE(handlesHidden());
    }
    ASSERT_TRUE(f.checker().isWin);
    // A press on where a handle was, dragged along its edge, after the win.
    const auto vertices = s.vertices;
    const C casePos = s.casePos;
    crease::ClearGameEventsSent();
    const Vector2 handle{s.point1.x, s.point1.y};
    f.Press(handle);
    f.Hold(handle + Vector2{0.5f, 0.5f});
    f.Hold(handle + Vector2{1.5f, 1.5f});
    f.Release(handle + Vector2{1.5f, 1.5f});
    EXPECT_EQ(
        std::count(crease::GameEventsSent().begin(), crease::GameEventsSent().end(), "MovePoint"),
        0);
    EXPECT_EQ(s.vertices, vertices);
    EXPECT_EQ(s.casePos, casePos);
    EXPECT_TRUE(handlesHidden());
}

// 3. A cut through the exact centre, drawn along the middle pixel row or
// column: a strip cut, folded like any other.
struct CentreCase {
    const char* name;
    Vector2 from, to;  // screen pixels at 540 x 960
    C expected;
    Vector2 press, drag;  // world: the big part and its fold
};

void PrintTo(const CentreCase& c, std::ostream* os) {
    *os << c.name;
}

class CentreCut : public ::testing::TestWithParam<CentreCase> {};

TEST_P(CentreCut, IsAStripCutAndFoldsCleanly) {
    const CentreCase c = GetParam();
    LevelFixture f(Options(3));
    Slice169& s = f.sheet();
    f.world.input.pointer = {true, true, false, c.from};
    f.Step();
    f.world.input.pointer = {false, true, false, (c.from + c.to) * 0.5f};
    f.Step();
    f.world.input.pointer = {false, true, false, c.to};
    f.Step();
    f.world.input.pointer = {false, false, true, c.to};
    f.Step();
    ASSERT_TRUE(s.isSliced);
    ASSERT_EQ(paper::SideOfLine({0, 0, 0}, s.point1, s.point2), 0.0f);
    EXPECT_EQ(s.casePos, c.expected);
    const std::vector<Vector2> big = PartOutline(s, false);
    f.Step();
    f.Press(c.press);
    for (int i = 1; i <= 20; ++i) f.Hold(c.press + c.drag * (static_cast<float>(i) / 20));
    ASSERT_TRUE(s.isChoosePart);
    EXPECT_FALSE(s.isChooseSmallPart);
    EXPECT_NEAR(s.VectorMove.x, c.drag.x, 1e-3);
    EXPECT_NEAR(s.VectorMove.y, c.drag.y, 1e-3);
    const float W = s.widthRatio, H = s.heightRatio;
    for (const Vector3& v : s.vertices) {
        EXPECT_LE(std::fabs(v.x), W + c.drag.magnitude() + 1e-3f);
        EXPECT_LE(std::fabs(v.y), H + c.drag.magnitude() + 1e-3f);
    }
    ExpectFrontTrianglesInsideThePicture(s);
    EXPECT_GT(ShareDrawnAt(f, Shot(f), big, c.drag), 0.95f) << "the moved part is not drawn whole";
}

INSTANTIATE_TEST_SUITE_P(
    BothWays, CentreCut,
    ::testing::Values(CentreCase{"MiddleRow", {150, 480}, {400, 480}, C::TH6, {0, -6}, {0, 6}},
                      CentreCase{"MiddleColumn", {270, 300}, {270, 700}, C::TH5, {4, 0}, {-6, 0}}),
    [](const auto& row) { return std::string(row.param.name); });

// 4. A handle moved after an undone fold re-splits the sheet into another
// case: the flat sheet is drawn whole, not with the old case's list.
TEST(FoldScenario, AReSplitAfterAnUndoneFoldDrawsTheWholeSheet) {
    LevelFixture f(Options(3));
    Slice169& s = f.sheet();
    f.Press({-5, -6});
    f.Hold({-4.5f, 0});
    f.Hold({-4, 6});
    f.Release({-4, 6});
    ASSERT_EQ(s.casePos, C::TH5);
    f.Step();
    f.Press({-7, 0});  // the left strip, 0.6 across: it springs back
    for (int i = 1; i <= 3; ++i) f.Hold({-7 + 0.2f * static_cast<float>(i), 0});
    f.Release({-6.4f, 0});
    ASSERT_FALSE(s.isMovePoint);
    ASSERT_NE(s.triagles, (std::vector<int>{0, 1, 2, 2, 1, 3}));
    // The top handle to x = 7: the right strip is now the small part.
    const Vector3 top = s.point1.y > s.point2.y ? s.point1 : s.point2;
    f.Press({top.x, top.y});
    for (float x : {0.0f, 4.0f, 7.0f}) f.Hold({x, 12});
    f.Release({7, 12});
    ASSERT_EQ(s.casePos, C::TH7);
    EXPECT_EQ(s.triagles, (std::vector<int>{0, 1, 2, 2, 1, 3}));
    f.Press({0, -13.5f});  // off the sheet: the pointer goes to the fold, nothing is chosen
    f.Release({0, -13.5f});
    EXPECT_EQ(s.mesh->mesh.triangles(), (std::vector<int>{0, 1, 2, 2, 1, 3}));
    const float W = s.widthRatio, H = s.heightRatio;
    const std::vector<Vector2> sheet{{-W, -H}, {W, -H}, {W, H}, {-W, H}};
    // Away from the cut bar and its handles, drawn over the sheet.
    const Vector3 a = s.point1, b = s.point2;
    auto nearTheCut = [&](Vector2 p) {
        return std::fabs(paper::SideOfLine({p.x, p.y, 0}, a, b)) /
                   Vector2::Distance(Vector2(a), Vector2(b)) <
               0.8f;
    };
    EXPECT_GT(ShareDrawnAt(f, Shot(f), sheet, {0, 0}, nearTheCut), 0.98f)
        << "holes in the flat sheet";
}

// 5. A strip folded until a crease end rounds its corner, then frozen (the
// other end would pass too) or refused (flicked back past the start): the
// last folded shape stays, drawn with its own list, also after the release.
struct StripStopCase {
    const char* name;
    float lastPointerX;  // of the step that ends early
};

void PrintTo(const StripStopCase& c, std::ostream* os) {
    *os << c.name;
}

class StripStop : public ::testing::TestWithParam<StripStopCase> {};

TEST_P(StripStop, KeepsTheLastShapeAndItsList) {
    LevelFixture f(Options(3));
    Slice169& s = f.sheet();
    f.Press({-4.5f, -6});
    f.Hold({-4, 0});
    f.Hold({-3.5f, 6});
    f.Release({-3.5f, 6});
    ASSERT_EQ(s.casePos, C::TH5);
    f.Step();
    f.Press({-7, 0});
    for (int i = 1; i <= 26; ++i) f.Hold({-7 + static_cast<float>(i), 0});
    ASSERT_TRUE(s.isYOver1) << "the top crease end has rounded peak3";
    const auto shape = s.vertices;
    const auto list = s.triagles;
    const Vector2 move = s.VectorMove;
    ExpectFrontTrianglesInsideThePicture(s);
    f.Hold({GetParam().lastPointerX, 0});
    EXPECT_EQ(s.vertices, shape);
    EXPECT_EQ(s.mesh->mesh.triangles(), list);
    ExpectFrontTrianglesInsideThePicture(s);
    f.Release({GetParam().lastPointerX, 0});
    f.Step();
    EXPECT_EQ(s.vertices, shape);
    EXPECT_EQ(s.mesh->mesh.triangles(), list);
    EXPECT_EQ(s.VectorMove, move);
    ExpectFrontTrianglesInsideThePicture(s);
}

INSTANTIATE_TEST_SUITE_P(EndsEarly, StripStop,
                         ::testing::Values(StripStopCase{"Frozen", 23},
                                           StripStopCase{"Refused", -8.5f}),
                         [](const auto& row) { return std::string(row.param.name); });

// The thresholds a player feels: a fold let go shorter than one unit springs
// back, a longer one stays.
struct UndoCase {
    float length;
    bool stays;
};

void PrintTo(const UndoCase& c, std::ostream* os) {
    *os << "let go at " << c.length;
}

class UndoLength : public ::testing::TestWithParam<UndoCase> {};

TEST_P(UndoLength, AFoldShorterThanOneUnitSpringsBack) {
    const UndoCase c = GetParam();
    LevelFixture f(Options(3));
    Slice169& s = f.sheet();
    CutNearLineOne(f);
    f.Step();
    f.Press({0, 6});
    for (int i = 1; i <= 5; ++i) f.Hold({0, 6 - c.length * static_cast<float>(i) / 5});
    f.Release({0, 6 - c.length});
    EXPECT_EQ(s.isChoosePart, c.stays);
    if (c.stays) {
        EXPECT_NEAR(s.vertices[4].y - s.verticesOriginal[4].y, -c.length, 1e-3);
        EXPECT_NEAR(s.VectorMove.y, -c.length, 1e-3);
    } else {
        EXPECT_EQ(s.vertices, s.verticesOriginal);
        EXPECT_EQ(s.VectorMove, (Vector2{0, 0}));
        EXPECT_TRUE(s.foldShadow->mesh.triangles().empty());
    }
    EXPECT_EQ(s.foldShadow->mesh.triangles().empty(), !c.stays);
}

INSTANTIATE_TEST_SUITE_P(EachSide, UndoLength,
                         ::testing::Values(UndoCase{0.9f, false}, UndoCase{0.97f, false},
                                           UndoCase{1.03f, true}, UndoCase{1.1f, true}),
                         crease::testing::CaseName());

// A cut closer than 0.3 to an answer point, at the answer's angle, snaps onto
// the answer line; a farther one stays where it was drawn.
struct SnapCase {
    float offset;  // of the drawn cut from answer line 1
    bool snaps;
};

void PrintTo(const SnapCase& c, std::ostream* os) {
    *os << "drawn " << c.offset << " off the line";
}

class SnapDistance : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapDistance, ACutCloserThanPointThreeSnaps) {
    const SnapCase c = GetParam();
    LevelFixture f(Options(3));
    Slice169& s = f.sheet();
    CutNearLineOne(f, c.offset);
    ASSERT_TRUE(s.isSliced);
    const float want = c.snaps ? kLine1 : kLine1 + c.offset;
    EXPECT_NEAR(s.point1.y, want, 1e-4);
    EXPECT_NEAR(s.point2.y, want, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(EachSide, SnapDistance,
                         ::testing::Values(SnapCase{0.25f, true}, SnapCase{-0.29f, true},
                                           SnapCase{0.31f, false}, SnapCase{-0.34f, false},
                                           SnapCase{0.4f, false}),
                         crease::testing::CaseName());

}  // namespace

namespace {

int HintBluePixels(const Image& shot) {
    int n = 0;
    for (int y = 0; y < shot.height; y += 2)
        for (int x = 0; x < shot.width; x += 2) {
            const Color c = shot.GetPixel(x, y);
            n += c.b > 0.8f && c.r < 0.25f && c.g < 0.25f;
        }
    return n;
}

// At the win the finished picture is shown bare: the hint lines and the cut go.
TEST(WinScenario, HidesTheHintLinesAndTheCut) {
    LevelFixture f(Options(3));
    Slice169& s = f.sheet();
    crease::WinCheckSliceMode& check = f.checker();
    check.ShowHint();
    CutNearLineOne(f);
    f.Step();
    ASSERT_GT(HintBluePixels(Shot(f)), 100) << "the hint lines should show before the win";
    f.Press({0, 6});  // the top strip onto answer point 2
    for (int i = 1; i <= 19; ++i) f.Hold({0, 6 - 0.25f * static_cast<float>(i)});
    f.Release({0, 6 - kLevel3Distance});
    f.Step();
    ASSERT_TRUE(check.isWin);
    EXPECT_FALSE(check.hintP1->enabled);
    EXPECT_FALSE(check.hintP2->enabled);
    for (const auto* o : {s.lineSlicer.get(), s.p1.get(), s.p2.get(), s.startPoint.get()})
        EXPECT_FALSE(o->activeInHierarchy()) << o->name;
    EXPECT_FALSE(s.EdgeOfSelected->enabled);
    EXPECT_FALSE(s.GiayNhan->gameObject().activeInHierarchy());
    EXPECT_TRUE(s.foldShadow->mesh.triangles().empty()) << "the part lies in its place";
    f.Step(30);  // the halves glide together
    EXPECT_EQ(HintBluePixels(Shot(f)), 0);
    check.ShowHint();  // a hint that arrives late shows nothing
    EXPECT_FALSE(check.hintP1->enabled);
    EXPECT_FALSE(check.hintP2->enabled);
}

}  // namespace

namespace {

float Brightness(Color c) {
    return (c.r + c.g + c.b) / 3;
}

Vector2 ScreenOf(LevelFixture& f, Vector3 p) {
    const Vector3 s = f.world.mainCamera()->WorldToScreenPoint(p);
    return {s.x, s.y};
}

Color PixelAt(LevelFixture& f, const Image& shot, Vector3 p) {
    const Vector2 s = ScreenOf(f, p);
    return shot.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
}

// A corner folded diagonally at 1080 x 1920: the back of the strip darkens
// toward the crease, and the moving part casts a shadow on what lies below.
TEST(FoldLook, TheBackDarkensTowardTheCreaseAndTheMovingPartCastsAShadow) {
    LevelFixture f(Options(3, 1080, 1920));
    Slice169& s = f.sheet();
    f.Press({-9, -2});
    f.Hold({-6, -7});
    f.Hold({-3, -12});
    f.Release({-3, -12});
    ASSERT_EQ(s.casePos, C::TH1);
    f.Step();
    f.Press({-7, -9});
    for (int i = 1; i <= 12; ++i)
        f.Hold({-7 + 0.3f * static_cast<float>(i), -9 + 0.25f * static_cast<float>(i)});
    ASSERT_TRUE(s.isChoosePart && s.isChooseSmallPart);
    ASSERT_GT(s.diffP.magnitude(), 3.0f);

    // The back strip: crease ends V10 V11, the moving part's cut edge V8 V9.
    const auto& colours = s.mesh->mesh.colors();
    ASSERT_EQ(colours.size(), 16u);
    for (size_t k : {10u, 11u}) EXPECT_NEAR(colours[k].r, 0.72f, 0.02f) << k;
    for (size_t k : {8u, 9u}) EXPECT_NEAR(colours[k].r, 1.0f, 0.02f) << k;
    for (size_t k = 0; k < 8; ++k) EXPECT_EQ(colours[k], Color::White()) << k;
    const Image shot = Shot(f);
    // Along the flap's free side on the left edge, from its crease end V11 to
    // the moved cut end V9, a little inside the flap.
    const Vector3 inward =
        ((s.vertices[10] + s.vertices[8]) * 0.5f - (s.vertices[11] + s.vertices[9]) * 0.5f)
            .normalized() *
        0.12f;
    auto along = [&](float t) {
        return s.vertices[11] + (s.vertices[9] - s.vertices[11]) * t + inward;
    };
    const float nearCrease = Brightness(PixelAt(f, shot, along(0.15f)));
    const float nearEdge = Brightness(PixelAt(f, shot, along(0.75f)));
    EXPECT_GT(nearEdge - nearCrease, 0.1f) << "the strip should darken toward the crease";

    // The shadow, drawn just outside the moving triangle's edges that face down
    // and right: compare the same pixels with and without it.
    engine::GameObject& shadow = s.foldShadow->gameObject();
    ASSERT_FALSE(s.foldShadow->mesh.triangles().empty());
    const Vector3 corner = s.vertices[0];  // the moved corner peak0
    const Vector3 alongBottom = (s.vertices[4] - corner).normalized();
    const Vector3 justBelow = corner + alongBottom * 1.0f + Vector3{0, -0.06f, 0};
    const Color withShadow = PixelAt(f, shot, justBelow);
    shadow.SetActive(false);
    const Color without = PixelAt(f, Shot(f), justBelow);
    shadow.SetActive(true);
    EXPECT_GT(Brightness(without) - Brightness(withShadow), 0.08f);
}

}  // namespace

namespace {

int SoundsPlayed(const char* clip) {
    int n = 0;
    for (const auto& e : engine::Audio::Events()) n += e.clip == clip;
    return n;
}

// Over the next frames: how far the sheet swings sideways, and where it ends.
float WidestShake(LevelFixture& f, int frames) {
    const Slice169& s = f.sheet();
    float widest = 0;
    for (int i = 0; i < frames; ++i) {
        f.Step();
        widest = std::max(widest, std::fabs(s.transform().localPosition.x));
    }
    return widest;
}

// A press the game sees but that moves nothing is answered: a knock, and a
// small shake of the sheet (none with motion reduced).
TEST(PressFeedback, TheTutorialsBigPartAnswersWithAKnockAndAShake) {
    FixtureOptions o = Options(1);
    o.tutorialDone = false;
    LevelFixture f(o);
    Slice169& s = f.sheet();
    ASSERT_TRUE(s.isTutorial);
    const float y = f.answer().p1MatchedOfPoint2.y;
    // A cut far outside the tutorial's band is not drawn, but it is heard.
    engine::Audio::ClearEvents();
    f.Press({-3, y + 3});
    f.Release({-3, y + 3});
    EXPECT_EQ(SoundsPlayed("sfx_refused"), 1);
    EXPECT_GT(WidestShake(f, 10), 0.05f);
    f.Step(20);
    EXPECT_EQ(s.transform().localPosition, Vector3(0, 0, 0));
    // The tutorial's cut, then a press on the big part, which may not move.
    f.Drag({-2, y + 0.2f}, {2, y - 0.2f});
    ASSERT_TRUE(s.isSliced);
    f.Step();
    const Vector2 big = Vector2(s.point1) + (Vector2(s.point2) - Vector2(s.point1)) * 0.5f;
    const Vector2 intoBig = (f.answer().solution.point2 - f.answer().solution.point1).normalized() * -3.0f;
    engine::Audio::ClearEvents();
    f.Press(big + intoBig);
    EXPECT_FALSE(s.canMove);
    EXPECT_EQ(SoundsPlayed("sfx_refused"), 1);
    EXPECT_GT(WidestShake(f, 10), 0.05f);
    f.Release(big + intoBig);
    f.Step(20);
    EXPECT_EQ(s.transform().localPosition, Vector3(0, 0, 0));
}

TEST(PressFeedback, ThePartThatStaysAnswersAPressAfterAFold) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "motion reduced" : "motion on");
        engine::SetReduceMotion(reduced);
        LevelFixture f(Options(3));
        Slice169& s = f.sheet();
        CutNearLineOne(f);
        f.Step();
        f.Press({0, 6});  // the top strip folded 2 down: it stays
        for (int i = 1; i <= 8; ++i) f.Hold({0, 6 - 0.25f * static_cast<float>(i)});
        f.Release({0, 4});
        ASSERT_TRUE(s.isChoosePart);
        const auto shape = s.vertices;
        engine::Audio::ClearEvents();
        f.Press({0, -8});  // the big part, which stays
        f.Hold({0, -4});
        EXPECT_EQ(SoundsPlayed("sfx_refused"), 1);
        EXPECT_EQ(SoundsPlayed("sfx_movePaper"), 0);
        EXPECT_EQ(s.vertices, shape);
        const float widest = WidestShake(f, 12);
        if (reduced)
            EXPECT_EQ(widest, 0.0f);
        else
            EXPECT_GT(widest, 0.05f);
        f.Release({0, -4});
        f.Step(20);
        EXPECT_EQ(s.transform().localPosition, Vector3(0, 0, 0));
    }
    engine::SetReduceMotion(false);
}

}  // namespace
