// Every level can be won through the real mechanics, along either answer
// line: draw a cut near the line (it snaps), drag the cut-off part across by
// the fold distance in small steps, let go. The folded sheet must show the
// finished picture, and after the win the finished picture settles exactly
// on the sheet's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/backends.h"
#include "save/data_player.h"
#include "sheet/slice169.h"
#include "support/level_fixture.h"
#include "support/case_name.h"

using crease::testing::FixtureOptions;
using crease::testing::LevelFixture;
using engine::Vector2;

namespace {

constexpr int kScreenW = 540, kScreenH = 960;

Vector2 Rotate(Vector2 v, float degrees) {
    const float a = degrees * engine::kDeg2Rad;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

struct Answer {
    Vector2 point1, point2, u;  // u: from answer line 1 toward point 2
    float D, angle;
};

Answer AnswerOf(const crease::ImageProperties& a) {
    const Vector2 p1 = a.solution.point1, p2 = a.solution.point2;
    Answer r{p1, p2, (p2 - p1).normalized(), Vector2::Distance(p1, p2), a.angle};
    return r;
}

// Draws a cut 0.2 off the line through `p` and 3 degrees off its angle.
void DrawNearLine(LevelFixture& f, Vector2 p, const Answer& a) {
    const Vector2 along =
        Rotate({std::cos(a.angle * engine::kDeg2Rad), std::sin(a.angle * engine::kDeg2Rad)}, 3);
    const Vector2 start = p + a.u * 0.2f;
    f.Press(start);
    for (int i = 1; i <= 6; ++i) f.Hold(start + along * (0.4f * i));
    f.Release(start + along * 2.4f);
}

// Drags from `from` by `move` in steps of at most 0.2, and holds there.
void DragBy(LevelFixture& f, Vector2 from, Vector2 move) {
    f.Press(from);
    const int steps = static_cast<int>(std::ceil(move.magnitude() / 0.2f));
    for (int i = 1; i <= steps; ++i) f.Hold(from + move * (static_cast<float>(i) / steps));
}

engine::Image Screenshot(LevelFixture& f) {
    static std::unique_ptr<engine::Backend> backend = [] {
        std::string error;
        return platform::CreateHeadlessBackend({kScreenW, kScreenH}, nullptr, &error);
    }();
    if (!backend) return {};
    engine::DrawList list;
    engine::DrawWorld(f.world, *f.world.mainCamera(), list);
    list.Sort();
    backend->Render(list);
    return backend->ReadPixels();
}

// Hint lines (level 2 shows them from the start) are drawn over the picture.
bool UnderAHintLine(LevelFixture& f, Vector2 p) {
    for (const auto* hint : {&f.checker().hintP1, &f.checker().hintP2}) {
        const engine::LineRenderer* line = hint->get();
        if (!line || !line->enabled || line->positions.size() < 2) continue;
        const Vector2 a(line->positions[0]), b(line->positions[1]);
        const Vector2 d = (b - a).normalized();
        const Vector2 n{-d.y, d.x};
        if (std::fabs(Vector2::Dot(p - a, n)) < 0.25f) return true;
    }
    return false;
}

// The moving part's shadow is drawn over the sheet beside it while the part
// is held (its quads, in sheet coordinates).
bool UnderTheFoldShadow(LevelFixture& f, Vector2 p) {
    const engine::MeshFilter* shadow = f.sheet().foldShadow.get();
    if (!shadow) return false;
    const auto& v = shadow->mesh.vertices();
    const auto& t = shadow->mesh.triangles();
    for (size_t k = 0; k + 2 < t.size(); k += 3) {
        const Vector2 a(v[static_cast<size_t>(t[k])]), b(v[static_cast<size_t>(t[k + 1])]),
            c(v[static_cast<size_t>(t[k + 2])]);
        auto side = [&](Vector2 q, Vector2 r) {
            return (r.x - q.x) * (p.y - q.y) - (r.y - q.y) * (p.x - q.x);
        };
        const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
        const bool allPos = s1 >= 0 && s2 >= 0 && s3 >= 0, allNeg = s1 <= 0 && s2 <= 0 && s3 <= 0;
        if (allPos || allNeg) return true;
    }
    return false;
}

// Where the paper lies after the correct fold along answer line 1, in sheet
// coordinates: beyond answer line 2 the sheet stays, short of it lies the
// part folded across by D (the fold along line 2 lies D u short of this).
bool OnFoldedPaper(const Answer& a, float W, float H, Vector2 p, float inset) {
    auto onSheet = [&](Vector2 q) {
        return std::fabs(q.x) <= W - inset && std::fabs(q.y) <= H - inset;
    };
    if (!onSheet(p)) return false;
    return Vector2::Dot(p - a.point1, a.u) >= a.D || onSheet(p - a.u * a.D);
}

// The screen at every sample point of the sheet's area where `shows` holds
// is the finished picture G at that point plus `shift`, for at least 99 % of
// the points. A drawn point matches when its colour lies within the range of
// G's colours two picture pixels around it (the drawing resamples the
// picture, by a scale near 1).
template <typename Shows>
float PictureOnScreen(LevelFixture& f, Vector2 shift, Shows shows, const std::string& what) {
    const engine::Image shot = Screenshot(f);
    EXPECT_FALSE(shot.empty());
    if (shot.empty()) return 0;
    const engine::Image& g = f.answer().BackAnswer.texture->image();
    const float W = f.sheet().widthRatio, H = f.sheet().heightRatio;
    const float du = 1.0f / static_cast<float>(g.width), dv = 1.0f / static_cast<float>(g.height);
    const engine::Vector3 origin = f.sheet().transform().position();
    int compared = 0, matched = 0;
    for (float x = -W + 0.1f; x < W; x += 0.2f)
        for (float y = -H + 0.1f; y < H; y += 0.2f) {
            const Vector2 p{x, y};
            if (!shows(p) || UnderAHintLine(f, p) || UnderTheFoldShadow(f, p)) continue;
            const Vector2 src = p + shift;
            const engine::Vector3 sp =
                f.world.mainCamera()->WorldToScreenPoint({origin.x + p.x, origin.y + p.y, 0});
            const engine::Color drawn =
                shot.GetPixel(static_cast<int>(sp.x), static_cast<int>(sp.y));
            const float u = (src.x + W) / (2 * W), v = (H - src.y) / (2 * H);
            // Within the range of G's colours in the picture pixels around the point.
            engine::Color lo{1, 1, 1, 1}, hi{0, 0, 0, 1};
            for (int i = -2; i <= 2; ++i)
                for (int j = -2; j <= 2; ++j) {
                    const engine::Color c = g.Sample(u + i * du, v + j * dv);
                    lo = {std::min(lo.r, c.r), std::min(lo.g, c.g), std::min(lo.b, c.b), 1};
                    hi = {std::max(hi.r, c.r), std::max(hi.g, c.g), std::max(hi.b, c.b), 1};
                }
            auto outside = [](float value, float a, float b) {
                return std::max({0.0f, a - value, value - b});
            };
            const float best = std::max({outside(drawn.r, lo.r, hi.r), outside(drawn.g, lo.g, hi.g),
                                         outside(drawn.b, lo.b, hi.b)});
            matched += best < 0.04f;
            ++compared;
        }
    EXPECT_GT(compared, 2000) << what;
    return compared > 0 ? static_cast<float>(matched) / compared : 0;
}

template <typename Shows>
void ExpectPictureOnScreen(LevelFixture& f, Vector2 shift, Shows shows, const std::string& what) {
    const float shown = PictureOnScreen(f, shift, shows, what);
    EXPECT_GE(shown, 0.99f) << what << ": " << (1 - shown) * 100
                            << " % of the sheet's points do not show the finished picture";
}

// After a win has faded in: the finished picture's halves lie exactly where
// the sheet is, and the screen shows it there.
void ExpectSettledOnTheSheet(LevelFixture& f, const std::string& where) {
    const float W = f.sheet().widthRatio, H = f.sheet().heightRatio;
    const engine::Vector3 home = f.sheet().transform().position();
    for (const auto* half : {&f.answer().spriteHalfPoint1, &f.answer().spriteHalfPoint2}) {
        const engine::Vector3 at = (*half)->transform().position();
        EXPECT_NEAR(at.x, home.x, 1e-4) << where;
        EXPECT_NEAR(at.y, home.y, 1e-4) << where;
    }
    ExpectPictureOnScreen(
        f, {}, [&](Vector2 p) { return std::fabs(p.x) < W - 0.1f && std::fabs(p.y) < H - 0.1f; },
        where + ", the settled picture");
}

void PlayAlongLine(int level, int line) {
    FixtureOptions o;
    o.screenWidth = kScreenW;
    o.screenHeight = kScreenH;
    o.level = level;
    LevelFixture f(o);
    const Answer a = AnswerOf(f.answer());
    const Vector2 linePoint = line == 1 ? a.point1 : a.point2;
    const std::string where = "level " + std::to_string(level) + " line " + std::to_string(line);
    DrawNearLine(f, linePoint, a);
    crease::Slice169& s = f.sheet();
    ASSERT_TRUE(s.isSliced) << where;
    // Snapped onto the answer line: both ends lie on it.
    for (const engine::Vector3& end : {s.point1, s.point2})
        EXPECT_NEAR(Vector2::Dot(Vector2(end) - linePoint, a.u), 0, 1e-3) << where << ": no snap";
    f.Step();
    // The part beyond the line, away from the centre, is dragged toward the other point.
    const Vector2 into = line == 1 ? a.u * -1.0f : a.u;
    DragBy(f, linePoint + into * 1.2f, (line == 1 ? a.u : a.u * -1.0f) * a.D);
    ASSERT_TRUE(s.isChoosePart && s.isChooseSmallPart) << where;
    EXPECT_NEAR(s.VectorMove.magnitude(), a.D, 0.05f) << where << ": the fold stopped early";
    // The fold itself shows the finished picture on all of the folded paper
    // (along line 2 the paper, and the picture on it, lie D u short).
    const float W = s.widthRatio, H = s.heightRatio;
    const Vector2 shift = line == 1 ? Vector2{} : a.u * a.D;
    // The folded part's cut edge is drawn as a fine white line, along line 2
    // for a fold along line 1 and along line 1 for a fold along line 2.
    const float edge = line == 1 ? a.D : 0;
    // The held part's soft shadow darkens the paper beside it (its own tests
    // look at it); here only the picture counts.
    engine::GameObject* shadow = s.foldShadow ? &s.foldShadow->gameObject() : nullptr;
    if (shadow) shadow->SetActive(false);
    ExpectPictureOnScreen(
        f, shift,
        [&](Vector2 p) {
            return OnFoldedPaper(a, W, H, p + shift, 0.1f) &&
                   std::fabs(Vector2::Dot(p - a.point1, a.u) - edge) > 0.1f;
        },
        where + ", end of the fold");
    if (shadow) shadow->SetActive(true);
    f.Release(linePoint + into * 1.2f + (line == 1 ? a.u : a.u * -1.0f) * a.D);
    f.Step();
    ASSERT_TRUE(f.checker().isWin) << where;
    // Faded in and settled: the finished picture lies exactly where the sheet is.
    f.Step(150);
    ExpectSettledOnTheSheet(f, where);
    f.Step(60);
    EXPECT_TRUE(save::DataPlayer::IsCompletedMap(level)) << where;
}

// The other part: after the cut on answer line `line`, the part that holds
// the other answer point is dragged back across the cut by the answer
// distance. That fold shows the finished picture only where the inserted strip
// repeats what the picture has at the seam; the level is won exactly then.
// Returns whether the fold showed the finished picture.
void PlayFarPart(int level, int line) {
    FixtureOptions o;
    o.screenWidth = kScreenW;
    o.screenHeight = kScreenH;
    o.level = level;
    LevelFixture f(o);
    const Answer a = AnswerOf(f.answer());
    const Vector2 linePoint = line == 1 ? a.point1 : a.point2;
    const std::string where =
        "level " + std::to_string(level) + " line " + std::to_string(line) + " far part";
    DrawNearLine(f, linePoint, a);
    crease::Slice169& s = f.sheet();
    ASSERT_TRUE(s.isSliced) << where;
    f.Step();
    // Into the part that holds the other answer point, and back across the cut.
    const Vector2 into = line == 1 ? a.u : a.u * -1.0f;
    const Vector2 grip = linePoint + into * std::min(1.2f, a.D * 0.5f);
    const Vector2 move = into * -a.D;
    DragBy(f, grip, move);
    ASSERT_TRUE(s.isChoosePart) << where;
    EXPECT_NEAR(s.VectorMove.magnitude(), a.D, 0.05f) << where << ": the fold stopped early";
    const float W = s.widthRatio, H = s.heightRatio;
    // Along line 1 the dragged part (beyond the cut, s > 0) now lies D short:
    // the screen shows G one answer distance on; along line 2 the part short
    // of the cut (s < D) lies D on, where G lies itself.
    const Vector2 shift = line == 1 ? a.u * a.D : Vector2{};
    const float cutS = line == 1 ? 0 : a.D;
    const float edge = cutS + Vector2::Dot(move, a.u);  // the moved part's cut edge
    auto onSheet = [&](Vector2 q, float inset) {
        return std::fabs(q.x) <= W - inset && std::fabs(q.y) <= H - inset;
    };
    auto sOf = [&](Vector2 q) { return Vector2::Dot(q - a.point1, a.u); };
    auto onMoved = [&](Vector2 q) {
        const Vector2 from = q - move;
        return onSheet(from, 0.1f) && (line == 1 ? sOf(from) > 0 : sOf(from) < a.D);
    };
    auto onStill = [&](Vector2 q) {
        return onSheet(q, 0.1f) && (line == 1 ? sOf(q) < 0 : sOf(q) > a.D);
    };
    engine::GameObject* shadow = s.foldShadow ? &s.foldShadow->gameObject() : nullptr;
    if (shadow) shadow->SetActive(false);
    const float shown = PictureOnScreen(
        f, shift,
        [&](Vector2 p) {
            return (onMoved(p) || onStill(p)) && std::fabs(sOf(p) - edge) > 0.1f &&
                   std::fabs(sOf(p) - cutS) > 0.1f;
        },
        where);
    if (shadow) shadow->SetActive(true);
    const bool joined = shown >= 0.99f;
    f.Release(grip + move);
    f.Step();
    EXPECT_EQ(f.checker().isWin, joined)
        << where << ": " << shown * 100 << " % of the sheet shows the finished picture";
    if (!joined) return;
    // Won: the finished picture settles exactly on the sheet's place.
    f.Step(150);
    ExpectSettledOnTheSheet(f, where);
}

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, CanBeWonAlongAnswerLineOne) {
    PlayAlongLine(GetParam(), 1);
}
TEST_P(EveryLevel, CanBeWonAlongAnswerLineTwo) {
    PlayAlongLine(GetParam(), 2);
}
TEST_P(EveryLevel, TheOtherPartAlongLineOneWinsExactlyWhenItShowsThePicture) {
    PlayFarPart(GetParam(), 1);
}
TEST_P(EveryLevel, TheOtherPartAlongLineTwoWinsExactlyWhenItShowsThePicture) {
    PlayFarPart(GetParam(), 2);
}

INSTANTIATE_TEST_SUITE_P(Pack, EveryLevel, ::testing::Range(1, 61),
                         crease::testing::CaseName());

TEST(TutorialLevel, IsWonThroughTheTutorialPath) {
    FixtureOptions o;
    o.screenWidth = kScreenW;
    o.screenHeight = kScreenH;
    o.tutorialDone = false;
    LevelFixture f(o);
    crease::Slice169& s = f.sheet();
    ASSERT_TRUE(s.isTutorial);
    const Answer a = AnswerOf(f.answer());
    ASSERT_EQ(a.angle, 0);
    // A stroke near the height of answer line 2 is drawn exactly at it.
    f.Drag({-3, a.point2.y + 0.6f}, {3, a.point2.y - 0.5f}, 6);
    ASSERT_TRUE(s.isSliced);
    EXPECT_NEAR(s.point1.y, a.point2.y, 1e-5);
    // No handle phase: the next press folds, and the small part is forced.
    DragBy(f, {0, a.point2.y + 2}, a.u * -a.D);
    EXPECT_TRUE(s.isChooseSmallPart);
    f.Release(Vector2{0, a.point2.y + 2} + a.u * -a.D);
    f.Step();
    EXPECT_TRUE(f.checker().isWin);
    f.Step(200);
    EXPECT_TRUE(save::DataPlayer::IsPlayTutorial());
}

}  // namespace
