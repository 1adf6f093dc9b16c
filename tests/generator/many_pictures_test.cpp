// 500 seeds, each of the three difficulties, on 20 photo-like pictures: a
// level is made every time, the paper core wins it along both answer lines,
// the fold shows the finished picture and the strip stays above the seam
// floor. The pictures are small (the proof does not depend on the picture's
// size; the seam and the shown share are measured on the small copy), so
// that the suite stays fast under the sanitizers.
#include <gtest/gtest.h>

#include "generator/generate.h"
#include "generator/proof.h"
#include "generator/seam_contrast.h"
#include "support/photo_like.h"

namespace {

constexpr int kSeeds = 500;
constexpr int kPictures = 20;

class ManyPictures : public ::testing::TestWithParam<int> {};

TEST_P(ManyPictures, EverySeedAndDifficultyMakesAWinnableLevel) {
    const int picture = GetParam();
    const generator::Pixels photo = crease::testing::PhotoLikePicture(picture, 96, 128);
    generator::Options o;
    o.pixelWidth = 36;
    o.shownStep = 0.6f;
    for (int d = 0; d < generator::kDifficultyCount; ++d)
        for (int seed = 0; seed < kSeeds; ++seed) {
            const auto g = generator::Generate(photo, static_cast<generator::Difficulty>(d),
                                               static_cast<std::uint64_t>(seed), o);
            ASSERT_TRUE(g.level) << "picture " << picture << " difficulty " << d << " seed "
                                 << seed << ": " << g.refusal;
            const generator::Level& l = *g.level;
            ASSERT_GE(l.seamContrast, generator::kSeamContrastFloor);
            for (int line = 1; line <= 2; ++line) {
                ASSERT_TRUE(generator::PlayAlongLine(l.definition, o.sheet, line).won)
                    << "picture " << picture << " difficulty " << d << " seed " << seed;
                ASSERT_GE(l.shown[line - 1], generator::kMinShownShare);
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Photos, ManyPictures, ::testing::Range(0, kPictures));

}  // namespace
