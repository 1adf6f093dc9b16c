// What the game controller tells the screens over a level, heard by a
// recording stand-in in place of the real screens: each turn of play once, in
// order, with the progress already stored.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "rules/image_properties.h"
#include "rules/level_screens.h"
#include "save/data_player.h"
#include "sheet/slice169.h"
#include "support/answer_taps.h"
#include "support/case_name.h"
#include "support/level_fixture.h"

using crease::Control_Type;
using crease::testing::FixtureOptions;
using crease::testing::LevelFixture;
using save::DataPlayer;

namespace {

class RecordingScreens final : public crease::LevelScreens {
  public:
    std::vector<std::string> told;
    crease::Slice169* taught = nullptr;
    bool taughtSheetMarked = false;  // the sheet knew it was the tutorial's
    // A value of -1 means LevelCompleted() was not called, which a stored count of 0 could not
    // show.
    int completedWhenTold = -1;      // the stored count when the win was told
    bool tutorialDoneWhenTold = false;

    void TutorialStarted(crease::Slice169& sheet) override {
        told.emplace_back("TutorialStarted");
        taught = &sheet;
        taughtSheetMarked = sheet.isTutorial;
    }
    void LevelStarting(int n) override { told.emplace_back("LevelStarting " + std::to_string(n)); }
    void HintWanted() override { told.emplace_back("HintWanted"); }
    void TutorialFinished() override { told.emplace_back("TutorialFinished"); }
    void LevelCompleted() override {
        told.emplace_back("LevelCompleted");
        completedWhenTold = DataPlayer::CompletedMapCount();
        tutorialDoneWhenTold = DataPlayer::IsPlayTutorial();
    }
    void LevelLeft() override { told.emplace_back("LevelLeft"); }
    void PicturesAwaited(bool waiting) override {
        told.emplace_back(waiting ? "PicturesAwaited" : "PicturesHere");
    }
};

// Installs the recorder once the fixture exists, so anything the game does during the fixture's
// construction is not in `told`. The caller keeps the returned pointer to read the record.
std::shared_ptr<RecordingScreens> Listen(LevelFixture& f) {
    auto screens = std::make_shared<RecordingScreens>();
    f.game->screens = screens;
    return screens;
}

using Told = std::vector<std::string>;

// A win played through the real mechanics (tap mode cuts and folds by itself)
// is told once, when the celebration ends, and never again.
TEST(LevelScreens, AWinIsToldOnceWithItsProgressStored) {
    FixtureOptions o;
    o.level = 4;
    o.mode = Control_Type::Tap;
    LevelFixture f(o);
    const auto screens = Listen(f);
    const crease::testing::Answer a = crease::testing::AnswerOf(f);
    f.Tap(crease::testing::OnHalf1(a));
    f.Tap(crease::testing::OnHalf2(a));
    for (int frame = 0; frame < 600 && !f.checker().isWin; ++frame) f.Step();
    ASSERT_TRUE(f.checker().isWin);
    EXPECT_EQ(screens->told, Told{}) << "told before the celebration ended";
    // The progress is stored at the frame of the win, the screen comes later.
    EXPECT_TRUE(DataPlayer::IsCompletedMap(4));
    EXPECT_TRUE(DataPlayer::IsUnlockedMap(5));
    EXPECT_EQ(DataPlayer::CurrentPlayingMap(), 5);
    EXPECT_EQ(DataPlayer::CompletedMapCount(), 1);
    f.Step(8 * 60);
    EXPECT_EQ(screens->told, Told{"LevelCompleted"});
    EXPECT_EQ(screens->completedWhenTold, 1);
    EXPECT_TRUE(DataPlayer::IsCompletedMap(4));
    f.Step(4 * 60);
    EXPECT_EQ(screens->told, Told{"LevelCompleted"});
}

// One row of the table: the starting state, one action on the controller and the exact calls
// expected. `play` is a plain function pointer, so the lambdas in the rows must not capture
// anything.
struct Turn {
    const char* name;
    int level;
    bool tutorialDone;
    void (*play)(crease::Game&);
    Told told;
};
// GoogleTest finds this overload through the argument's type and prints the row's name instead of
// its raw bytes.
void PrintTo(const Turn& t, std::ostream* os) {
    *os << t.name;
}

class LevelScreensTurns : public ::testing::TestWithParam<Turn> {};

TEST_P(LevelScreensTurns, AreToldInOrder) {
    const Turn t = GetParam();
    FixtureOptions o;
    o.level = t.level;
    o.tutorialDone = t.tutorialDone;
    // The fixture is built from the row first and the recorder attached next, so only what `play`
    // causes is compared.
    LevelFixture f(o);
    const auto screens = Listen(f);
    t.play(*f.game);
    EXPECT_EQ(screens->told, t.told);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelScreensTurns,
    ::testing::Values(
        Turn{"start of level 3", 3, true, [](crease::Game& g) { g.LoadMap(); }, {}},
        Turn{"start of level 2", 2, true, [](crease::Game& g) { g.LoadMap(); }, {"HintWanted"}},
        Turn{"start of level 4 from a screen",
             3,
             true,
             [](crease::Game& g) { g.StartLevel(4); },
             {"LevelStarting 4"}},
        Turn{"start of level 2 from a screen",
             3,
             true,
             [](crease::Game& g) { g.StartLevel(2); },
             {"LevelStarting 2", "HintWanted"}},
        Turn{"start in the tutorial",
             1,
             false,
             [](crease::Game& g) { g.LoadMap(); },
             {"TutorialStarted"}},
        Turn{"replay in the tutorial",
             1,
             false,
             [](crease::Game& g) { g.Replay(); },
             {"TutorialStarted"}},
        Turn{"win of level 3",
             3,
             true,
             [](crease::Game& g) { g.LevelCompleted(); },
             {"LevelCompleted"}},
        Turn{"win in the tutorial",
             1,
             false,
             [](crease::Game& g) { g.LevelCompleted(); },
             {"TutorialFinished", "LevelCompleted"}},
        Turn{"back to the level select",
             3,
             true,
             [](crease::Game& g) { g.DestroyMap(); },
             {"LevelLeft"}}),
    crease::testing::CaseName());

TEST(LevelScreens, TheTutorialIsToldItsOwnMarkedSheet) {
    FixtureOptions o;
    o.level = 1;
    o.tutorialDone = false;
    LevelFixture f(o);
    const auto screens = Listen(f);
    f.game->LoadMap();
    // Stops the test if the tutorial was not announced, as `taught` would still be null.
    ASSERT_EQ(screens->told, Told{"TutorialStarted"});
    EXPECT_EQ(screens->taught, f.game->playingMap.get());
    // The mark was copied during the callback, so this proves the sheet was marked before the
    // screens were told, not some time later.
    EXPECT_TRUE(screens->taughtSheetMarked);
    f.game->LevelCompleted();
    EXPECT_TRUE(screens->tutorialDoneWhenTold) << "the win was told before the tutorial was stored";
}

// A level opened before its pictures have arrived (the browser fetches them
// while the game runs) waits on its HUD, told once, and starts by itself on
// the first frame after they come; one left meanwhile does not start.
TEST(LevelScreens, ALevelWhosePicturesHaveNotArrivedStartsWhenTheyDo) {
    FixtureOptions o;
    o.level = 3;
    LevelFixture f(o);
    const auto screens = Listen(f);
    crease::ImageProperties& def = *f.game->images[3].get();
    bool arrived = false;
    int asked = 0;
    def.picturesArrived = [&] {
        ++asked;
        return arrived;
    };
    f.game->StartLevel(4);
    EXPECT_FALSE(f.game->playingMap);
    EXPECT_TRUE(f.game->AwaitingPictures());
    f.Step(30);
    EXPECT_FALSE(f.game->playingMap) << "started without its pictures";
    EXPECT_EQ(screens->told, (Told{"LevelStarting 4", "PicturesAwaited"}));
    EXPECT_GT(asked, 2) << "the game does not look again";
    arrived = true;
    f.Step();
    ASSERT_TRUE(f.game->playingMap);
    EXPECT_FALSE(f.game->AwaitingPictures());
    EXPECT_EQ(screens->told, (Told{"LevelStarting 4", "PicturesAwaited", "PicturesHere"}));

    // Left while waiting: back to the level select, and it stays there.
    f.game->DestroyMap();
    arrived = false;
    f.game->StartLevel(4);
    f.game->DestroyMap();
    arrived = true;
    f.Step(5);
    EXPECT_FALSE(f.game->playingMap) << "a level left while waiting started";
    EXPECT_FALSE(f.game->AwaitingPictures());
    def.picturesArrived = nullptr;
}

// Without screens the controller still plays and stores a level.
TEST(LevelScreens, NoneListeningIsAllowed) {
    FixtureOptions o;
    o.level = 1;
    o.tutorialDone = false;
    LevelFixture f(o);
    f.game->screens = nullptr;
    f.game->LoadMap();
    ASSERT_TRUE(f.game->playingMap);
    EXPECT_TRUE(f.sheet().isTutorial);
    f.game->LevelCompleted();
    EXPECT_TRUE(DataPlayer::IsCompletedMap(1));
    EXPECT_TRUE(DataPlayer::IsPlayTutorial());
    // Nothing is checked after this call. It is here so that leaving a level also runs with no
    // screens set.
    f.game->DestroyMap();
}

}  // namespace
