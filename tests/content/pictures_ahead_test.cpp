// The first level's pictures made ahead on the loading scene's worker: the
// level takes them once, they are the pictures it would have made itself,
// and pictures made for another level or width are never shown.
#include <gtest/gtest.h>

#include <string>

#include "content/level_library.h"
#include "content/level_pack.h"
#include "content/pictures_ahead.h"
#include "engine/world.h"
#include "rules/image_properties.h"
#include "support/shipped_pack.h"

using namespace crease::content;

namespace {

const LevelPack& Pack() { return ShippedPack(); }

LibraryOptions Small() {
    return {std::string(CREASE_TEST_ASSETS) + "/pictures", 256};
}

const engine::Image& Pixels(const engine::Sprite& s) {
    static const engine::Image none;
    return s.texture ? s.texture->image() : none;
}

TEST(PicturesAhead, TheLevelTakesThemOnceAndTheyAreThePicturesItWouldMake) {
    const LevelPack& pack = Pack();
    engine::World world;
    const auto defs = BuildLevelDefinitions(world, pack, Small(), nullptr);
    ASSERT_GE(defs.size(), 3u);
    crease::ImageProperties& three = *defs[2];
    PreparePicturesAhead(pack, Small(), 3, false);
    three.PreparePictures();
    ASSERT_TRUE(three.picturesReady);
    EXPECT_FALSE(TakePicturesMadeAhead(3, false, Small())) << "handed over once";
    const engine::Image printed = Pixels(three.Image), finished = Pixels(three.BackAnswer);
    const bool far[2] = {three.solution.farFoldShowsPicture[0],
                         three.solution.farFoldShowsPicture[1]};
    ASSERT_FALSE(printed.empty());
    // The far folds measured off the main loop are the ones the level measures.
    three.MeasureFarFolds(printed, finished, pack.sheet.W, pack.sheet.H);
    EXPECT_EQ(three.solution.farFoldShowsPicture[0], far[0]);
    EXPECT_EQ(three.solution.farFoldShowsPicture[1], far[1]);
    // Made again from nothing on the main loop: the same pixels.
    three.ReleasePictures();
    three.PreparePictures();
    EXPECT_EQ(Pixels(three.Image).rgba, printed.rgba);
    EXPECT_EQ(Pixels(three.BackAnswer).rgba, finished.rgba);
}

TEST(PicturesAhead, PicturesForAnotherLevelOrWidthAreLetGo) {
    const LevelPack& pack = Pack();
    PreparePicturesAhead(pack, Small(), 3, false);
    EXPECT_FALSE(TakePicturesMadeAhead(4, false, Small()));
    EXPECT_FALSE(TakePicturesMadeAhead(3, false, Small())) << "let go when another was asked for";
    PreparePicturesAhead(pack, Small(), 3, false);
    LibraryOptions wider = Small();
    wider.pixelWidth = 300;
    EXPECT_FALSE(TakePicturesMadeAhead(3, false, wider));
    PreparePicturesAhead(pack, Small(), 10, false);
    EXPECT_FALSE(TakePicturesMadeAhead(10, true, Small())) << "a special level has its offer's copy";
    PreparePicturesAhead(pack, Small(), 0, false);  // no such level: nothing made
    EXPECT_FALSE(TakePicturesMadeAhead(0, false, Small()));
    PreparePicturesAhead(pack, Small(), 2, false);
    EXPECT_TRUE(TakePicturesMadeAhead(2, false, Small()));
}

}  // namespace
