// Every level can be won through the real mechanics, along either answer
// line: draw a cut near the line (it snaps), drag the cut-off part across by
// the fold distance in small steps, let go. The folded sheet must show the
// finished picture.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/backends.h"
#include "save/data_player.h"
#include "support/level_fixture.h"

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
    Answer r{a.point1, a.point2, (a.point2 - a.point1).normalized(),
             Vector2::Distance(a.point1, a.point2), a.angle};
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

float ColourDistance(engine::Color a, engine::Color b) {
    return (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b)) / 3;
}

// The folded sheet as drawn, compared with the finished picture G at the
// points the fold brought together (G shifted by `shift` for answer line 2).
void ExpectTheFinishedPicture(LevelFixture& f, const Answer& a, Vector2 shift, int line) {
    static std::unique_ptr<engine::Backend> backend = [] {
        std::string error;
        return platform::CreateHeadlessBackend({kScreenW, kScreenH}, nullptr, &error);
    }();
    ASSERT_TRUE(backend);
    engine::DrawList list;
    engine::DrawWorld(f.world, *f.world.mainCamera(), list);
    list.Sort();
    backend->Render(list);
    const engine::Image shot = backend->ReadPixels();
    const engine::Image& g = f.answer().BackAnswer.texture->image();
    const float W = f.sheet().widthRatio, H = f.sheet().heightRatio;
    int compared = 0, close = 0;
    float total = 0;
    for (float x = -W + 0.5f; x < W - 0.5f; x += 0.37f)
        for (float y = -H + 0.5f; y < H - 0.5f; y += 0.41f) {
            const Vector2 p{x, y};
            const float s = Vector2::Dot(p - a.point1, a.u);
            // Away from the seams; inside the part of the sheet that is still covered.
            if (std::fabs(s) < 0.4f || std::fabs(s - a.D) < 0.4f) continue;
            const bool covered = line == 1 ? (s > a.D || s < a.D) : (s < 0 || s > 0);
            const Vector2 src = p + shift;
            if (!covered || std::fabs(src.x) > W - 0.3f || std::fabs(src.y) > H - 0.3f) continue;
            if (line == 1 && s < a.D && std::fabs((p - a.u * a.D).x) > W - 0.3f) continue;
            if (line == 1 && s < a.D && std::fabs((p - a.u * a.D).y) > H - 0.3f) continue;
            if (line == 2 && s > 0 && std::fabs((p + a.u * a.D).x) > W - 0.3f) continue;
            if (line == 2 && s > 0 && std::fabs((p + a.u * a.D).y) > H - 0.3f) continue;
            const engine::Vector3 sp = f.world.mainCamera()->WorldToScreenPoint({p.x, p.y, 0});
            const engine::Color drawn =
                shot.GetPixel(static_cast<int>(sp.x), static_cast<int>(sp.y));
            const engine::Color want = g.Sample((src.x + W) / (2 * W), (H - src.y) / (2 * H));
            const float d = ColourDistance(drawn, want);
            total += d;
            close += d < 0.12f;
            ++compared;
        }
    ASSERT_GT(compared, 200);
    EXPECT_LT(total / compared, 0.05f) << "the folded sheet does not show the finished picture";
    EXPECT_GT(static_cast<float>(close) / compared, 0.9f);
}

void PlayAlongLine(int level, int line) {
    FixtureOptions o;
    o.screenWidth = kScreenW;
    o.screenHeight = kScreenH;
    o.level = level;
    LevelFixture f(o);
    const Answer a = AnswerOf(f.answer());
    const Vector2 linePoint = line == 1 ? a.point1 : a.point2;
    DrawNearLine(f, linePoint, a);
    crease::Slice169& s = f.sheet();
    ASSERT_TRUE(s.isSliced) << "level " << level;
    // Snapped onto the answer line: both ends lie on it.
    for (const engine::Vector3& end : {s.point1, s.point2})
        EXPECT_NEAR(Vector2::Dot(Vector2(end) - linePoint, a.u), 0, 1e-3)
            << "level " << level << ": no snap";
    f.Step();
    // The part beyond the line, away from the centre, is dragged toward the other point.
    const Vector2 into = line == 1 ? a.u * -1.0f : a.u;
    DragBy(f, linePoint + into * 1.2f, (line == 1 ? a.u : a.u * -1.0f) * a.D);
    ASSERT_TRUE(s.isChoosePart && s.isChooseSmallPart) << "level " << level;
    EXPECT_NEAR(s.VectorMove.magnitude(), a.D, 0.05f)
        << "level " << level << ": the fold stopped early";
    ExpectTheFinishedPicture(f, a, line == 1 ? Vector2{} : a.u * a.D, line);
    f.Release(linePoint + into * 1.2f + (line == 1 ? a.u : a.u * -1.0f) * a.D);
    f.Step();
    ASSERT_TRUE(f.checker().isWin) << "level " << level << " line " << line;
    f.Step(60 * 3 + 10);
    EXPECT_TRUE(save::DataPlayer::IsCompletedMap(level));
}

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, CanBeWonAlongAnswerLineOne) {
    PlayAlongLine(GetParam(), 1);
}
TEST_P(EveryLevel, CanBeWonAlongAnswerLineTwo) {
    PlayAlongLine(GetParam(), 2);
}

INSTANTIATE_TEST_SUITE_P(Pack, EveryLevel, ::testing::Range(1, 61));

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
