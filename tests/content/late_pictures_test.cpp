// Level pictures that come after the game has started (the browser fetches
// them while the game runs): a level whose picture is still on its way is
// built and waits for it, asking for it first; one that is simply missing on
// the desktop is still an error; the tile pictures are made only from files
// that are there.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/level_library.h"
#include "content/level_pack.h"
#include "content/level_thumbnails.h"
#include "content/pictures_ahead.h"
#include "content/staged_pictures.h"
#include "engine/late_files.h"
#include "engine/world.h"
#include "rules/image_properties.h"

namespace {

using crease::content::LevelPack;

// Answers for a set of paths held in `pending`; a path not in the set counts as arrived. `hurried`
// keeps each request in order and with repeats, so comparing it with a one-element list also
// proves that the picture was asked for once.
class StillComing final : public engine::LateFiles {
  public:
    std::set<std::string> pending;
    std::vector<std::string> hurried;
    bool Arrived(const std::string& path) override { return !pending.contains(path); }
    void Hurry(const std::string& path) override { hurried.push_back(path); }
};

// The installed object is one setting shared by the whole program, so it is taken out again at the
// end of the scope, also when an ASSERT leaves the test early. Declare it after the `StillComing`
// it points to: it is then destroyed first and the pointer never outlives its object.
struct Installed {
    explicit Installed(engine::LateFiles* files) { engine::SetLateFiles(files); }
    ~Installed() { engine::SetLateFiles(nullptr); }
};

// Read once, on first use, and shared by the tests as const; a test that needs fewer levels cuts
// down a copy.
const LevelPack& Pack() {
    static const crease::content::LoadResult pack = crease::content::LoadLevelPack(
        std::string(CREASE_TEST_ASSETS) + "/levels.json", crease::content::kLevelCount);
    return *pack.pack;
}

// Levels count from 1, so level 2 is `levels[1]`. The width is first turned into the staged width,
// because `StillComing` compares whole strings: a path spelled differently from the one the
// content code asks about would count as arrived.
std::string PictureOf(const std::string& dir, int level, int pixelWidth) {
    const crease::content::LevelEntry& e = Pack().levels[static_cast<size_t>(level - 1)];
    return dir + "/" +
           crease::content::StagedLayerFile(e, crease::content::StagedWidthFor(pixelWidth));
}

TEST(LatePictures, ALevelWhosePictureIsOnItsWayIsBuiltAndWaitsForIt) {
    const std::string dir = std::string(CREASE_TEST_ASSETS) + "/pictures";
    const int width = 900;
    StillComing files;
    files.pending.insert(PictureOf(dir, 2, width));
    const Installed installed(&files);
    engine::World world;
    std::vector<std::string> errors;
    const auto defs = crease::content::BuildLevelDefinitions(world, Pack(), {dir, width}, &errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(defs.size(), Pack().levels.size());
    EXPECT_TRUE(defs[0]->PicturesArrived());
    EXPECT_FALSE(defs[1]->PicturesArrived());
    // The list covers the build and both questions above, so level 1, whose picture is there,
    // caused no request.
    EXPECT_EQ(files.hurried, std::vector<std::string>{PictureOf(dir, 2, width)})
        << "the level waiting does not ask for its picture first";
    // Not made, ahead or now, while it cannot be.
    defs[1]->PreparePicturesInBackground();
    EXPECT_FALSE(defs[1]->picturesPending());
    defs[1]->PreparePictures();
    EXPECT_FALSE(defs[1]->picturesReady) << "made from a picture that has not come";
    crease::content::PreparePicturesAhead(Pack(), {dir, width}, 2, false);
    EXPECT_FALSE(crease::content::TakePicturesMadeAhead(2, false, {dir, width}))
        << "the loading scene made a level's pictures before they came";
    // Emptying the set is the arrival. The definition built earlier must notice it by itself,
    // without being built again.
    files.pending.clear();
    EXPECT_TRUE(defs[1]->PicturesArrived());
    defs[1]->PreparePictures();
    EXPECT_TRUE(defs[1]->picturesReady);
    defs[1]->ReleasePictures();
}

TEST(LatePictures, AMissingPictureThatIsNotOnItsWayIsStillAnError) {
    const std::string empty =
        std::string(CREASE_TEST_BINARY_DIR) + "/test-data/late-pictures-empty";
    std::filesystem::create_directories(empty);
    engine::World world;
    std::vector<std::string> errors;
    // No `LateFiles` is installed yet, so nothing can promise the absent files and the build has
    // to report them.
    crease::content::BuildLevelDefinitions(world, Pack(), {empty, 900}, &errors);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("picture is missing"), std::string::npos) << errors.front();

    // The same folder with every picture on its way: no error, every level waits.
    StillComing files;
    for (int level = 1; level <= static_cast<int>(Pack().levels.size()); ++level)
        files.pending.insert(PictureOf(empty, level, 900));
    const Installed installed(&files);
    // The vector still holds the first build's errors, which would fail the check below.
    errors.clear();
    const auto defs = crease::content::BuildLevelDefinitions(world, Pack(), {empty, 900}, &errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (const auto* def : defs) EXPECT_FALSE(def->PicturesArrived());
}

TEST(LatePictures, TilePicturesAreMadeOnlyFromFilesThatAreThere) {
    const std::string dir = std::string(CREASE_TEST_ASSETS) + "/pictures";
    const int tile = crease::content::kThumbnailWidth;
    StillComing files;
    files.pending.insert(PictureOf(dir, 3, tile));
    const Installed installed(&files);
    // Tiles cached by an earlier test in the same process could otherwise pass for ones made here.
    crease::content::ClearThumbnailCache();
    std::atomic<float> progress{0};
    LevelPack firstThree = Pack();
    // Levels 1 to 3 remain, and the last of them is the one still on its way.
    firstThree.levels.resize(3);
    crease::content::PrepareThumbnails(firstThree, dir, progress, 0, 1);
    EXPECT_TRUE(files.hurried.empty()) << "the loading scene reorders the fetches";
    EXPECT_TRUE(crease::content::TakeCachedThumbnail(1).has_value());
    EXPECT_FALSE(crease::content::TakeCachedThumbnail(3).has_value())
        << "a tile made from a picture that has not come";
    // The skipped tile counts as done too, otherwise the progress would stop short of 1.
    EXPECT_FLOAT_EQ(progress.load(), 1.0f);

    engine::World world;
    const auto defs = crease::content::BuildLevelDefinitions(world, firstThree, {dir, 900}, nullptr);
    ASSERT_EQ(defs.size(), 3u);
    EXPECT_FALSE(defs[2]->PrepareThumbnail());
    EXPECT_FALSE(defs[2]->Thumbnail);
    // The list was empty after the tiles were prepared, so this one request comes from the build
    // or from asking for the tile.
    EXPECT_EQ(files.hurried, std::vector<std::string>{PictureOf(dir, 3, tile)});
    files.pending.clear();
    EXPECT_TRUE(defs[2]->PrepareThumbnail());
    EXPECT_TRUE(defs[2]->Thumbnail);
    crease::content::ClearThumbnailCache();
}

}  // namespace
