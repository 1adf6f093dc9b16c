// The pack's 60 levels through the generator's measures: each one's strip
// reaches the seam floor (the floor is set below the weakest of them), the
// generator prints a level's picture as the game does, and the paper core
// wins each level along both lines through the generator's proof.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "content/finished_picture.h"
#include "content/level_pack.h"
#include "content/level_picture.h"
#include "generator/printed_picture.h"
#include "generator/proof.h"
#include "generator/seam_contrast.h"
#include "support/shipped_pack.h"

namespace {

using namespace crease::content;

const LevelPack& Pack() { return ShippedPack(); }

// The two Decoy enums are separate types, so the kind is mapped by name and not cast. Whatever is
// neither Repeat nor Stretch becomes Mirror, so a further kind needs its own branch here.
generator::Definition DefinitionOf(const LevelEntry& e) {
    generator::Definition d;
    d.point1 = {e.point1.x, e.point1.y};
    d.angle = e.angle;
    d.distance = e.distance;
    d.decoy = e.decoy == Decoy::Repeat    ? generator::Decoy::Repeat
              : e.decoy == Decoy::Stretch ? generator::Decoy::Stretch
                                          : generator::Decoy::Mirror;
    d.isBrightMap = e.isBrightMap;
    return d;
}

// The image's bytes replace the buffer whole, so they must hold width times height pixels of four
// bytes each.
generator::Pixels PixelsOf(const engine::Image& i) {
    generator::Pixels p(i.width, i.height);
    p.rgba = i.rgba;
    return p;
}

// Finished and printed pictures share this width, which lets the tests compare them byte by byte.
constexpr int kWidth = 450;

TEST(PackLevels, EveryStripReachesTheSeamFloor) {
    const LevelPack& pack = Pack();
    const generator::SheetSize sheet{pack.sheet.W, pack.sheet.H};
    // Starts above any contrast expected, so the first level measured replaces it; level 0 in the
    // printed line would mean that none was measured.
    float weakest = 1e9f;
    int weakestLevel = 0;
    for (const LevelEntry& e : pack.levels) {
        if (!e.painted.empty()) continue;
        std::string error;
        const auto finished = ComposeFinishedPicture(e, pack.sheet,
                                                     std::string(CREASE_TEST_ASSETS) + "/pictures",
                                                     kWidth, &error);
        ASSERT_TRUE(finished) << error;
        const generator::Definition d = DefinitionOf(e);
        const generator::Pixels printed = generator::PrintedPicture(PixelsOf(*finished), sheet, d);
        const float contrast = generator::SeamContrast(printed, sheet, d);
        // EXPECT lets the loop go on after a weak strip, so the weakest of all measured levels is
        // still found and printed.
        EXPECT_GE(contrast, generator::kSeamContrastFloor) << "level " << e.level;
        if (contrast < weakest) {
            weakest = contrast;
            weakestLevel = e.level;
        }
    }
    std::cout << "weakest strip: level " << weakestLevel << ", seam contrast " << weakest << "\n";
}

TEST(PackLevels, TheGeneratorPrintsALevelAsTheGameDoes) {
    const LevelPack& pack = Pack();
    const generator::SheetSize sheet{pack.sheet.W, pack.sheet.H};
    for (int level : {1, 13, 36, 60}) {
        // Levels count from 1 and the vector from 0: level 13 is entry 12. This relies on the pack
        // being in level order.
        const LevelEntry& e = pack.levels.at(static_cast<size_t>(level - 1));
        std::string error;
        const auto finished = ComposeFinishedPicture(e, pack.sheet,
                                                     std::string(CREASE_TEST_ASSETS) + "/pictures",
                                                     kWidth, &error);
        ASSERT_TRUE(finished) << error;
        const LevelPictures game =
            ComposeLevelPictures(*finished, pack.sheet, e.Answer(), e.decoy, kPaperBack, kWidth);
        const generator::Pixels ours =
            generator::PrintedPicture(PixelsOf(*finished), sheet, DefinitionOf(e));
        // The loop below indexes both buffers with one counter, so unequal sizes must stop the
        // test here.
        ASSERT_EQ(ours.rgba.size(), game.printed.rgba.size());
        int off = 0;
        // Bytes widen to int before the subtraction, so a negative difference does not wrap; each
        // channel off by more than 2 adds one.
        for (size_t i = 0; i < ours.rgba.size(); ++i)
            off += std::abs(ours.rgba[i] - game.printed.rgba[i]) > 2;
        // One channel in a thousand may differ: a 450 by 600 picture has 1,080,000 channel bytes,
        // so 1080 may be off.
        EXPECT_LE(off, static_cast<int>(ours.rgba.size() / 1000)) << "level " << level;
    }
}

TEST(PackLevels, TheProofWinsEveryLevelAlongBothLines) {
    const LevelPack& pack = Pack();
    const generator::SheetSize sheet{pack.sheet.W, pack.sheet.H};
    for (const LevelEntry& e : pack.levels) {
        const generator::Definition d = DefinitionOf(e);
        // An empty text means that no problem was found. Painted levels are included here, since
        // this check needs only the definition and no picture.
        EXPECT_TRUE(generator::GeometryProblem(d, sheet).empty()) << e.level;
        for (int line = 1; line <= 2; ++line)
            EXPECT_TRUE(generator::PlayAlongLine(d, sheet, line).won)
                << "level " << e.level << " line " << line;
    }
}

}  // namespace
