// A puzzle made from a picture while the game runs: it is made on a worker
// while frames go on and the loading caption shows, then it is played as the
// level after the pack; a refused picture is told on screen and the screen
// that asked opens again, with nothing added or stored.
#include "menus/puzzle_maker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "menu_fixture.h"
#include "menus/main_menu_ui.h"
#include "platform/sdl/image_codec.h"
#include "rules/game.h"
#include "screens/video_notice.h"
#include "support/made_puzzle_play.h"
#include "support/photo_like.h"
#include "support/work_dir.h"

namespace crease::testing {
namespace {

namespace fs = std::filesystem;

MenuOptions PastTheTutorial() {
    MenuOptions o;
    o.stored = [](engine::KeyValueStore& s) {
        s.SetInt("PlayingMap", 3);
        for (int n = 1; n <= 3; ++n) s.SetInt("IsUnlockedMap" + std::to_string(n), 1);
    };
    return o;
}

fs::path WritePhoto(const fs::path& dir, int w, int h) {
    const fs::path path = dir / "photo.png";
    crease::testing::WritePhotoPng(path, 2, w, h);
    return path;
}

class PuzzleMakerTest : public ::testing::Test {
  protected:
    fs::path dir = FreshWorkDir("crease-puzzle-maker");
};

TEST_F(PuzzleMakerTest, AWatchedGameMakesThePuzzleOnAWorkerBehindTheCaption) {
    const fs::path photo = WritePhoto(dir, 1600, 1200);
    MenuFixture f(PastTheTutorial());
    f.scenes->SetFramesReplayed(false);
    f.Step(2);
    Game* game = Game::Instance();
    PuzzleMaker* maker = PuzzleMaker::instance;
    ASSERT_TRUE(game && maker);
    auto* menu = f.Find<MainMenuUI>();
    ASSERT_TRUE(MenuFixture::IsOpen(menu));
    const size_t packSize = game->images.size();
    bool refused = false;
    menu->Hide();
    ASSERT_TRUE(maker->MakeFromPicture(photo.string(), generator::Difficulty::Medium,
                                       [&] { refused = true; }));
    EXPECT_FALSE(maker->MakeFromPicture(photo.string(), generator::Difficulty::Easy, {}))
        << "one puzzle at a time";
    // The frame after the request does not wait for the puzzle: the caption
    // says it is being made.
    f.Step(1);
    EXPECT_TRUE(maker->making());
    EXPECT_EQ(maker->captionText().rfind("Loading", 0), 0u) << maker->captionText();
    EXPECT_FALSE(game->playingMap);
    ASSERT_TRUE(f.StepUntil([&] { return bool(game->playingMap); }, 5000));
    EXPECT_FALSE(refused);
    EXPECT_EQ(maker->captionText(), "");
    EXPECT_EQ(game->images.size(), packSize + 1);
    EXPECT_EQ(game->currentMap, static_cast<int>(packSize) + 1);
    EXPECT_TRUE(game->progression().IsMadePuzzle(game->currentMap));
    EXPECT_EQ(f.store.GetInt("PlayingMap", 0), 3) << "the pack's front stays";
}

TEST_F(PuzzleMakerTest, ARefusedPictureIsToldOnScreenAndTheAskingScreenOpensAgain) {
    {
        std::ofstream text(dir / "notes.txt");
        text << "not a picture\n";
    }
    MenuFixture f(PastTheTutorial());
    f.Step(2);
    Game* game = Game::Instance();
    PuzzleMaker* maker = PuzzleMaker::instance;
    ASSERT_TRUE(game && maker);
    auto* menu = f.Find<MainMenuUI>();
    const size_t packSize = game->images.size();
    menu->Hide();
    ASSERT_TRUE(maker->MakeFromPicture((dir / "notes.txt").string(), generator::Difficulty::Easy,
                                       [&] { menu->Show(); }));
    f.Step(2);
    EXPECT_FALSE(maker->making());
    EXPECT_EQ(maker->lastRefusal(), content::PictureRefusal::Unsupported);
    ASSERT_TRUE(VideoNotice::instance);
    EXPECT_TRUE(VideoNotice::instance->showing());
    EXPECT_EQ(VideoNotice::instance->label->text,
              "Only PNG and JPEG pictures can be made into puzzles.");
    EXPECT_TRUE(MenuFixture::IsOpen(menu));
    EXPECT_EQ(game->images.size(), packSize);
    EXPECT_FALSE(game->playingMap);
    EXPECT_EQ(f.store.GetInt("PlayingMap", 0), 3);
}

}  // namespace
}  // namespace crease::testing
