// The generator on photo-like pictures: the same input gives the same level,
// each difficulty draws its chapter's kind of answer, every level offered
// passes the proof, and pictures that cannot make a fair level are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "generator/generate.h"
#include "generator/printed_picture.h"
#include "generator/proof.h"
#include "generator/seam_contrast.h"
#include "paper/plane.h"
#include "support/photo_like.h"

namespace {

using generator::Decoy;
using generator::Difficulty;
using generator::Generate;
using generator::Pixels;
using generator::SheetSize;

generator::Options Small() {
    generator::Options o;
    o.pixelWidth = 120;
    return o;
}

const Pixels& Photo(int index) {
    static std::vector<Pixels> photos = [] {
        std::vector<Pixels> v;
        for (int i = 0; i < 4; ++i) v.push_back(crease::testing::PhotoLikePicture(i, 480, 640));
        return v;
    }();
    return photos.at(static_cast<size_t>(index));
}

TEST(Generator, TheSameInputGivesTheSameLevel) {
    for (Difficulty d : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
        const auto a = Generate(Photo(0), d, 42, Small());
        const auto b = Generate(Photo(0), d, 42, Small());
        ASSERT_TRUE(a.level && b.level) << a.refusal;
        EXPECT_EQ(a.level->definition.point1, b.level->definition.point1);
        EXPECT_EQ(a.level->definition.angle, b.level->definition.angle);
        EXPECT_EQ(a.level->definition.distance, b.level->definition.distance);
        EXPECT_EQ(a.level->printed.rgba, b.level->printed.rgba);
        EXPECT_EQ(a.level->finished.rgba, b.level->finished.rgba);
    }
}

TEST(Generator, SeedsGiveDifferentLevels) {
    std::set<std::tuple<float, float, float>> seen;
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        const auto g = Generate(Photo(1), Difficulty::Medium, seed, Small());
        ASSERT_TRUE(g.level) << g.refusal;
        const auto& d = g.level->definition;
        seen.insert({d.point1.x, d.angle, d.distance});
    }
    EXPECT_GE(seen.size(), 15u);
}

// Whether answer line 1 meets two adjacent edges (it cuts a corner off).
bool CutsACorner(const generator::Definition& d, SheetSize s) {
    const geometry::Vector3 p0{-s.W, -s.H, 0}, p1{-s.W, s.H, 0}, p2{s.W, -s.H, 0}, p3{s.W, s.H, 0};
    const auto r = paper::BorderCrossings(d.point1, d.angle, p3, p2, p0, p1, s.W, s.H);
    auto onX = [&](geometry::Vector2 q) { return std::fabs(std::fabs(q.x) - s.W) < 1e-3f; };
    return onX(r[0]) != onX(r[1]);
}

TEST(Generator, EachDifficultyDrawsItsChaptersKindOfAnswer) {
    const SheetSize sheet;
    for (std::uint64_t seed = 0; seed < 30; ++seed) {
        const auto easy = Generate(Photo(2), Difficulty::Easy, seed, Small());
        const auto medium = Generate(Photo(2), Difficulty::Medium, seed, Small());
        const auto hard = Generate(Photo(2), Difficulty::Hard, seed, Small());
        ASSERT_TRUE(easy.level && medium.level && hard.level) << seed;
        const auto& e = easy.level->definition;
        EXPECT_EQ(e.decoy, Decoy::Repeat);
        EXPECT_EQ(std::fmod(std::fabs(e.angle), 90.0f), 0.0f) << "a straight cut";
        EXPECT_GE(e.distance, 4.0f) << "a wide strip";
        const auto& m = medium.level->definition;
        EXPECT_EQ(m.decoy, Decoy::Stretch);
        const float off = std::fabs(std::remainder(m.angle, 90.0f));
        EXPECT_GE(off, 8.0f) << "a tilted cut";
        EXPECT_LE(off, 35.0f);
        const auto& h = hard.level->definition;
        EXPECT_EQ(h.decoy, Decoy::Mirror);
        EXPECT_LT(h.distance, e.distance) << "a thinner strip";
        EXPECT_TRUE(CutsACorner(h, sheet)) << "seed " << seed << " angle " << h.angle;
        EXPECT_FALSE(CutsACorner(e, sheet));
    }
}

TEST(Generator, AnOfferedLevelPassesEveryCheckAtFullSize) {
    const auto g = Generate(Photo(3), Difficulty::Hard, 7);
    ASSERT_TRUE(g.level) << g.refusal;
    const generator::Level& l = *g.level;
    EXPECT_EQ(l.finished.width, 1200);
    EXPECT_EQ(l.finished.height, 1600);
    EXPECT_EQ(l.printed.width, 1200);
    EXPECT_TRUE(generator::GeometryProblem(l.definition, {}).empty());
    for (int line = 1; line <= 2; ++line) {
        const auto proof = generator::PlayAlongLine(l.definition, {}, line);
        EXPECT_TRUE(proof.won) << line;
        EXPECT_NEAR(proof.moved.magnitude(), l.definition.distance, 0.05f);
        EXPECT_GE(l.shown[line - 1], generator::kMinShownShare);
    }
    EXPECT_GE(l.seamContrast, generator::kSeamContrastFloor);
}

TEST(Generator, TheWrongFoldDoesNotShowTheFinishedPicture) {
    const auto g = Generate(Photo(0), Difficulty::Easy, 3, Small());
    ASSERT_TRUE(g.level);
    const generator::Level& l = *g.level;
    const generator::Vector2 u = generator::AnswerNormal(l.definition);
    // Folded only half way, the seam still shows: the check sees it.
    const float half = generator::ShownShare(l.finished, l.printed, {}, l.definition, 1,
                                             u * (l.definition.distance * 0.5f));
    EXPECT_LT(half, 0.9f);
}

TEST(Generator, RefusesAPictureTooSmallWithOneLine) {
    const Pixels tiny = crease::testing::PhotoLikePicture(0, 80, 200);
    const auto g = Generate(tiny, Difficulty::Easy, 1, Small());
    EXPECT_FALSE(g.level);
    EXPECT_EQ(g.why, generator::Refusal::TooSmall);
    EXPECT_EQ(g.refusal, "This picture is too small to make a puzzle from.");
    EXPECT_FALSE(Generate(Pixels(), Difficulty::Easy, 1).level);
}

TEST(Generator, RefusesAPlainPictureWithOneLine) {
    Pixels plain(300, 400);
    for (size_t i = 0; i < plain.rgba.size(); ++i) plain.rgba[i] = i % 4 == 3 ? 255 : 180;
    // A faint gradient is still too plain to show a strip.
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) plain.At(x, y)[0] = static_cast<std::uint8_t>(175 + x / 60);
    const auto g = Generate(plain, Difficulty::Medium, 1, Small());
    EXPECT_FALSE(g.level);
    EXPECT_EQ(g.why, generator::Refusal::TooPlain);
    EXPECT_EQ(g.refusal, "This picture is too plain: a cut would not show on it.");
    EXPECT_EQ(g.refusal.find('\n'), std::string::npos);
}

TEST(Generator, APictureOfAnyShapeIsFittedToTheSheet) {
    for (auto [w, h] : {std::pair{4000, 300}, std::pair{300, 4000}, std::pair{97, 97}}) {
        const Pixels p = crease::testing::PhotoLikePicture(5, w, h);
        const Pixels f = generator::FitToSheet(p, {}, 90);
        EXPECT_EQ(f.width, 90);
        EXPECT_EQ(f.height, 120);
        for (size_t i = 3; i < f.rgba.size(); i += 4) ASSERT_EQ(f.rgba[i], 255);
    }
}

TEST(Generator, TheCentreOfTheFittedPictureIsThePicturesCentre) {
    // A wide picture, left half black, right half white: the crop keeps the
    // middle, so both halves show in equal parts.
    Pixels p(1200, 400);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            std::uint8_t* o = p.At(x, y);
            o[0] = o[1] = o[2] = x < 600 ? 0 : 255;
            o[3] = 255;
        }
    const Pixels f = generator::FitToSheet(p, {}, 30);
    EXPECT_EQ(f.At(0, 10)[0], 0);
    EXPECT_EQ(f.At(29, 10)[0], 255);
    EXPECT_EQ(f.At(14, 10)[0], 0);
    EXPECT_EQ(f.At(15, 10)[0], 255);
}

TEST(Generator, TheStripsThreeKindsShowThePictureFromAcrossTheLines) {
    // A picture graded top to bottom; a horizontal answer: each strip pixel
    // takes the shade of some row of the finished picture, near the seam.
    Pixels g(90, 120);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            std::uint8_t* o = g.At(x, y);
            o[0] = o[1] = o[2] = static_cast<std::uint8_t>(y * 2);
            o[3] = 255;
        }
    generator::Definition d;
    d.point1 = {0, -2};
    d.angle = 0;
    d.distance = 4;
    for (Decoy k : {Decoy::Repeat, Decoy::Mirror, Decoy::Stretch}) {
        d.decoy = k;
        const Pixels p = generator::PrintedPicture(g, {}, d);
        // Row 70 lies at y = 12 - 70.5/5 = -2.1, just below line 1: it shows
        // G from D above (y = 1.9, row 50).
        EXPECT_NEAR(p.At(40, 70)[0], g.At(40, 50)[0], 2) << generator::DecoyName(k);
        // Row 10 (y = 9.9), above the strip, is the finished picture.
        EXPECT_NEAR(p.At(40, 10)[0], g.At(40, 10)[0], 1);
    }
    d.decoy = Decoy::Repeat;
    const Pixels repeat = generator::PrintedPicture(g, {}, d);
    // Inside the strip the repeated band is the picture as it is.
    EXPECT_NEAR(repeat.At(40, 60)[0], g.At(40, 60)[0], 1);
    d.decoy = Decoy::Mirror;
    const Pixels mirror = generator::PrintedPicture(g, {}, d);
    // The mirrored band: just above line 1 (row 69) G from just below line 2.
    EXPECT_NEAR(mirror.At(40, 69)[0], g.At(40, 51)[0], 4);
}

TEST(Generator, NamesReadBack) {
    for (Difficulty d : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard})
        EXPECT_EQ(generator::DifficultyNamed(generator::DifficultyName(d)), d);
    for (Decoy d : {Decoy::Repeat, Decoy::Mirror, Decoy::Stretch})
        EXPECT_EQ(generator::DecoyNamed(generator::DecoyName(d)), d);
    EXPECT_FALSE(generator::DifficultyNamed("impossible"));
}

}  // namespace
