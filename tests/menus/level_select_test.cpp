// The level select: six groups of ten tiles, the scroll to the current group,
// tile states and presses.
#include <algorithm>
#include <cmath>

#include "content/level_thumbnails.h"
#include "engine/motion.h"
#include "engine/ui/clip_panel.h"
#include "menu_fixture.h"
#include "menus/exhibit.h"
#include "rules/image_properties.h"
#include "save/data_player.h"
#include "screens/in_game_ui.h"

namespace crease::testing {
namespace {

// Builds the saved state shared by these tests. The extra settings run last, so a test can
// override the defaults, as with PlayingMap 1; a null function is skipped.
MenuOptions Stored(std::function<void(engine::KeyValueStore&)> more) {
    MenuOptions o;
    // Copies the function, because the lambda is called after this call has returned.
    o.stored = [more](engine::KeyValueStore& s) {
        s.SetInt("IsRunOnceTIme", 1);
        s.SetInt("PlayingMap", 2);  // past level 1: no level starts by itself
        if (more) more(s);
    };
    return o;
}

// The game scene with the level select open. The fixture is built before the constructor body
// runs, since the steps and the search need a loaded scene; ten frames are about 0.17 s, past the
// 0.1 s delay. screen points into the world the fixture owns and is valid only as long as it.
struct Opened {
    explicit Opened(const MenuOptions& o) : f(o) {
        f.Step(10);  // the groups are built 0.1 s after the scene starts
        screen = f.Find<SelectMapUI>();
        screen->Show();
        f.Step(1);  // keys count from the frame after opening
    }
    // Levels count from 1 and the list from 0. at() throws on a number outside the list instead of
    // reading past it.
    SelectMapFrameUI* Tile(int n) { return SelectMapUI::selectMapFrameUIs.at(n - 1); }
    MenuFixture f;
    SelectMapUI* screen = nullptr;
};

TEST(LevelSelect, SixGroupsOfTwelveCellsInTheirPlaces) {
    Opened o(Stored(nullptr));
    ASSERT_EQ(SelectMapUI::exhibits.size(), 6u);
    ASSERT_EQ(SelectMapUI::selectMapFrameUIs.size(), 60u);
    for (int k = 1; k <= 6; ++k) {
        Exhibit* ex = SelectMapUI::exhibits[k - 1];
        EXPECT_EQ(ex->gameObject().name, "Ex" + std::to_string(k));
        // Groups are stacked downwards 2150 apart: the first at y 0, the second at -2150, the
        // sixth at -10750.
        EXPECT_EQ(ex->transform().localPosition, (engine::Vector3{0, 2150.0f - 2150.0f * k, 0}));
        // The title was moved out of the group, onto the scroll view.
        EXPECT_EQ(ex->numberOfExh->gameObject().parent(), &o.screen->scrollView->gameObject());
        // Twelve cells hold ten levels: nine ordinary ones, then the tenth between two empty
        // cells. For group 2 that is Map11 to Map19, Empty, Map20, Empty.
        const auto& cells = ex->grid->gameObject().children();
        ASSERT_EQ(cells.size(), 12u);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(cells[i]->name, "Map" + std::to_string(10 * k - 9 + i));
        EXPECT_EQ(cells[9]->name, "Empty");
        EXPECT_EQ(cells[10]->name, "Map" + std::to_string(10 * k));
        EXPECT_EQ(cells[11]->name, "Empty");
        EXPECT_TRUE(cells[10]->GetComponent<SelectMapFrameUI>()->isSpecialLevel);
    }
    // The tiles sit where the grid put them: the special tile in the middle
    // of the fourth row, between the two empty cells.
    const auto& cells = SelectMapUI::exhibits[0]->grid->gameObject().children();
    EXPECT_NEAR(cells[10]->transform().localPosition.x, 0, 1e-3);
    EXPECT_LT(cells[10]->transform().localPosition.x, cells[11]->transform().localPosition.x);
}

TEST(LevelSelect, FreshInstallShowsOnlyLevel1UnlockedAtTheTop) {
    Opened o(Stored([](engine::KeyValueStore& s) { s.SetInt("PlayingMap", 1); }));
    EXPECT_TRUE(MenuFixture::IsOpen(o.screen));
    EXPECT_EQ(o.screen->scrollView->transform().localPosition, (engine::Vector3{0, -692, 0}));
    EXPECT_EQ(o.screen->scrollView->panel()->clipOffset, (engine::Vector2{0, 0}));
    for (int n = 1; n <= 60; ++n) {
        SelectMapFrameUI* t = o.Tile(n);
        EXPECT_EQ(t->isUnlock, n == 1) << n;
        EXPECT_EQ(t->mapImage->gameObject().activeSelf(), n == 1) << n;
        EXPECT_EQ(t->lockedImage->gameObject().activeSelf(), n != 1) << n;
        EXPECT_FALSE(t->isCom->gameObject().activeSelf()) << n;
    }
    // The unlocked tile shows its level's small printed picture.
    const ImageProperties* def = Game::Instance()->images[0].get();
    EXPECT_EQ(o.Tile(1)->mapImage->sprite.texture, def->Thumbnail.texture);
    EXPECT_EQ(def->Thumbnail.texture->width(), content::kThumbnailWidth);
    EXPECT_EQ(o.screen->CompletedMapCount->text, "Level: 0/60");
}

TEST(LevelSelect, ScrollsToTheGroupOfTheCurrentLevel) {
    struct Case {
        int level;
        float position, clip;
    };
    // The group index is (level - 1) / 10 in whole numbers, and each group moves the view by 2146.
    // Level 25 has index 2, so the position is -692 + 4292 = 3600 and the clip is -4292. Level 10
    // still belongs to index 0, level 11 is the first of index 1.
    for (const Case c : {Case{1, -692, 0}, Case{10, -692, 0}, Case{11, 1454, -2146},
                         Case{25, 3600, -4292}, Case{60, 10038, -10730}}) {
        Opened o(Stored([c](engine::KeyValueStore& s) { s.SetInt("PlayingMap", c.level); }));
        EXPECT_EQ(o.screen->scrollView->transform().localPosition,
                  (engine::Vector3{0, c.position, 0}))
            << c.level;
        // The clip moves by the same amount the other way, so position plus clip stays at -692 and
        // the visible window does not move on the screen: 1454 - 2146 = -692.
        EXPECT_EQ(o.screen->scrollView->panel()->clipOffset, (engine::Vector2{0, c.clip}))
            << c.level;
    }
}

TEST(LevelSelect, TileTextsAndCompletedMarks) {
    Opened o(Stored([](engine::KeyValueStore& s) {
        s.SetInt("IsUnlockedMap11", 1);
        s.SetInt("IsCompletedMap11", 1);
    }));
    EXPECT_EQ(o.Tile(11)->index->text, "10");
    EXPECT_EQ(o.Tile(19)->index->text, "18");
    EXPECT_EQ(o.Tile(30)->index->text, "Special 3");
    EXPECT_TRUE(o.Tile(11)->isCom->gameObject().activeSelf());
    EXPECT_TRUE(o.Tile(11)->mapImage->gameObject().activeSelf());
    EXPECT_EQ(SelectMapUI::exhibits[2]->numberOfExh->text, "Chapter 3");
}

// A completed level's tile shows its finished picture (no decoy strip);
// an open one the printed picture; and a level won since the screen was
// built switches at the next opening.
TEST(LevelSelect, ACompletedTileShowsTheFinishedPicture) {
    Opened o(Stored([](engine::KeyValueStore& s) {
        for (int n : {11, 12}) s.SetInt("IsUnlockedMap" + std::to_string(n), 1);
        s.SetInt("IsCompletedMap11", 1);
    }));
    // images counts from 0, so index 10 is level 11 and index 11 is level 12.
    const ImageProperties* done = Game::Instance()->images[10].get();
    const ImageProperties* open = Game::Instance()->images[11].get();
    // Both pictures must exist first, as the checks below read through their textures.
    ASSERT_TRUE(done->FinishedThumbnail && open->Thumbnail);
    EXPECT_EQ(o.Tile(11)->mapImage->sprite.texture, done->FinishedThumbnail.texture);
    EXPECT_EQ(o.Tile(12)->mapImage->sprite.texture, open->Thumbnail.texture);
    // The two pictures differ where the strip is.
    const engine::Image& printed = done->Thumbnail.texture->image();
    const engine::Image& finished = done->FinishedThumbnail.texture->image();
    ASSERT_EQ(printed.width, finished.width);
    ASSERT_EQ(finished.width, content::kThumbnailWidth);
    int differ = 0;
    // Counts colour bytes, not pixels. The bytes widen to int before the subtraction, so a
    // negative difference is handled by abs, and differences of 16 or less are ignored.
    for (size_t i = 0; i < printed.rgba.size(); ++i)
        differ += std::abs(printed.rgba[i] - finished.rgba[i]) > 16;
    // More than one byte in fifty must differ, so a handful of stray pixels is not enough to pass.
    EXPECT_GT(differ, static_cast<int>(printed.rgba.size()) / 50);
    // Completes the level while the tiles already exist. Hiding and showing the screen has to
    // refresh them, without rebuilding the scene.
    save::DataPlayer::CompletedMap(12);
    o.screen->Hide();
    o.screen->Show();
    EXPECT_EQ(o.Tile(12)->mapImage->sprite.texture, open->FinishedThumbnail.texture);
}

TEST(LevelSelect, ALockedTileDoesNothing) {
    Opened o(Stored(nullptr));
    // Drops the sounds made while the screen opened, so the count below covers the press alone.
    engine::Audio::ClearEvents();
    MenuFixture::Click(o.Tile(5)->gameObject());
    // A level starts on a later frame than the press, so checking at once would prove nothing.
    o.f.Step(2);
    EXPECT_EQ(Game::Instance()->currentMap, 1);  // unchanged
    EXPECT_TRUE(MenuFixture::IsOpen(o.screen));
    EXPECT_FALSE(Game::Instance()->playingMap);
    EXPECT_EQ(o.f.SoundCount("sfx_button"), 0);
}

// ...but answers the press: a soft knock and a shake of the lock, back in
// place when done; with motion reduced, the knock alone.
TEST(LevelSelect, ALockedTileAnswersAPressWithAKnockAndAShake) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "motion reduced" : "motion on");
        // The setting is global rather than part of the fixture. It is set before the scene is
        // built, and the line after the loop switches it off again for the tests that follow.
        engine::SetReduceMotion(reduced);
        Opened o(Stored(nullptr));
        engine::Audio::ClearEvents();
        engine::GameObject& lock = o.Tile(5)->lockedImage->gameObject();
        // Taken before the press, as both the width of the shake and the return are measured from
        // it.
        const engine::Vector3 rest = lock.transform().localPosition;
        MenuFixture::Click(o.Tile(5)->gameObject());
        // Checked before any frame runs, so the knock has to sound within the click itself.
        EXPECT_EQ(o.f.SoundCount("sfx_refused"), 1);
        float widest = 0;
        // Samples the lock on each of twelve frames, 0.2 s, and keeps the largest sideways
        // distance; a single sample could fall on a moment when the lock crosses its rest
        // position.
        for (int i = 0; i < 12; ++i) {
            o.f.Step(1);
            widest = std::max(widest, std::fabs(lock.transform().localPosition.x - rest.x));
        }
        if (reduced)
            EXPECT_EQ(widest, 0.0f);
        else
            EXPECT_GT(widest, 8.0f);
        // By 0.7 s after the press the shake must be over and the lock exactly at rest, so
        // repeated presses cannot make it drift.
        o.f.Step(30);
        EXPECT_EQ(lock.transform().localPosition, rest);
        EXPECT_EQ(o.f.SoundCount("sfx_button"), 0);
    }
    engine::SetReduceMotion(false);
}

TEST(LevelSelect, PressesBeforeTheFirstShowAreIgnored) {
    MenuFixture f(Stored(nullptr));
    f.Step(10);
    // The ten frames have built the tiles, so the handler can be called directly although the
    // screen was never shown; it must then ignore the press.
    SelectMapUI::selectMapFrameUIs.at(0)->OnSelectThis();
    f.Step(2);
    EXPECT_FALSE(Game::Instance()->playingMap);
}

TEST(LevelSelect, AnUnlockedTileStartsItsLevelWithTheClickSound) {
    Opened o(Stored([](engine::KeyValueStore& s) { s.SetInt("IsUnlockedMap3", 1); }));
    engine::Audio::ClearEvents();
    MenuFixture::Click(o.Tile(3)->gameObject());
    o.f.Step(2);
    EXPECT_EQ(Game::Instance()->currentMap, 3);
    EXPECT_FALSE(MenuFixture::IsOpen(o.screen));
    EXPECT_TRUE(Game::Instance()->playingMap);
    // Exactly one click sound: the tile and the level's start must not both play it.
    EXPECT_EQ(o.f.SoundCount("sfx_button"), 1);
}

// A finger on a tile starts making its level's pictures; lifted, the level
// starts with them. One level at a time is made ahead of a press.
TEST(LevelSelect, APressOnATileMakesItsLevelAheadOfTheRelease) {
    Opened o(Stored([](engine::KeyValueStore& s) {
        s.SetInt("IsUnlockedMap3", 1);
        s.SetInt("IsUnlockedMap4", 1);
        s.SetInt("IsUnlockedMap10", 1);
    }));
    // Runs only the press actions, with no release, which is how a finger resting on a tile looks
    // to the button. A failed ASSERT inside leaves just this lambda, not the test.
    auto press = [&](int n) {
        auto* b = o.Tile(n)->gameObject().GetComponent<engine::ui::Button>();
        ASSERT_NE(b, nullptr);
        engine::ui::RunActions(b->onPress);
    };
    ImageProperties& three = *Game::Instance()->images[2].get();
    ImageProperties& four = *Game::Instance()->images[3].get();
    // Level 4 gets no release, so its pictures stay pending until another press replaces them.
    press(4);  // a press that turns into a scroll
    EXPECT_TRUE(four.picturesPending());
    press(3);
    EXPECT_TRUE(three.picturesPending());
    EXPECT_FALSE(four.picturesPending()) << "let go for the newer press";
    press(10);  // a special level not paid for: its video comes first
    // The press on level 10 neither starts its own pictures nor drops those of level 3, which are
    // still pending afterwards.
    EXPECT_FALSE(Game::Instance()->images[9]->picturesPending());
    EXPECT_TRUE(three.picturesPending());
    MenuFixture::Click(o.Tile(3)->gameObject());
    o.f.Step(2);
    EXPECT_EQ(Game::Instance()->currentMap, 3);
    EXPECT_TRUE(three.picturesReady);
    EXPECT_FALSE(three.picturesPending()) << "taken by the level's start";
    // The pictures of level 4 were let go when level 3 was pressed, and nothing finished them
    // since.
    EXPECT_FALSE(four.picturesReady);
}

// A tap quicker than the pictures, in a window a person watches: the HUD
// opens at once and the level comes on the first frame its pictures are
// ready, so no frame waits for them.
TEST(LevelSelect, AQuickTapWatchedLiveStartsTheLevelWhenItsPicturesAreReady) {
    Opened o(Stored([](engine::KeyValueStore& s) { s.SetInt("IsUnlockedMap3", 1); }));
    o.f.scenes->SetFramesReplayed(false);
    Game* game = Game::Instance();
    ImageProperties& three = *game->images[2].get();
    auto* tile = o.Tile(3)->gameObject().GetComponent<engine::ui::Button>();
    ASSERT_NE(tile, nullptr);
    engine::ui::RunActions(tile->onPress);
    ASSERT_TRUE(three.picturesPending());
    // Made in a tenth of a second or more at this size; the tap comes at once.
    ASSERT_FALSE(three.picturesInBackground->ready());
    MenuFixture::Click(o.Tile(3)->gameObject());
    EXPECT_EQ(game->currentMap, 3);
    EXPECT_TRUE(MenuFixture::IsOpen(game->InGameUI.get()));
    EXPECT_FALSE(game->playingMap) << "not before its pictures";
    ASSERT_TRUE(o.f.StepUntil([&] { return bool(game->playingMap); }, 3000));
    EXPECT_EQ(game->currentMap, 3);
    EXPECT_TRUE(three.picturesReady);
    EXPECT_FALSE(three.picturesPending());
}

TEST(LevelSelect, AnUnopenedSpecialTileAsksForAVideoThenStartsTheLevel) {
    Opened o(Stored([](engine::KeyValueStore& s) { s.SetInt("IsUnlockedMap10", 1); }));
    MenuFixture::Click(o.Tile(10)->gameObject());
    o.f.Step(2);
    EXPECT_EQ(o.f.ads.shows.load(), 1);
    EXPECT_FALSE(Game::Instance()->playingMap);  // nothing starts before the reward
    EXPECT_TRUE(MenuFixture::IsOpen(o.screen));
    o.f.ads.EarnRewardAndClose();
    // The reward is handled over the coming frames, so the test steps until the level runs, for at
    // most 60 frames.
    ASSERT_TRUE(o.f.StepUntil([] { return static_cast<bool>(Game::Instance()->playingMap); }, 60));
    // The watched video is saved under the level's own key; the next test shows that with this key
    // stored no video is asked for.
    EXPECT_EQ(o.f.store.GetInt("IsWatchAdsSpecialLevel10", 0), 1);
    EXPECT_EQ(o.f.store.GetInt("ShowedLevel10", 0), 1);
    EXPECT_EQ(Game::Instance()->currentMap, 10);
    EXPECT_FALSE(MenuFixture::IsOpen(o.screen));
}

TEST(LevelSelect, AnOpenedSpecialTileStartsAtOnce) {
    Opened o(Stored([](engine::KeyValueStore& s) {
        s.SetInt("IsUnlockedMap20", 1);
        s.SetInt("IsWatchAdsSpecialLevel20", 1);
    }));
    MenuFixture::Click(o.Tile(20)->gameObject());
    o.f.Step(2);
    EXPECT_EQ(o.f.ads.shows.load(), 0);
    EXPECT_EQ(Game::Instance()->currentMap, 20);
    EXPECT_TRUE(Game::Instance()->playingMap);
}

TEST(LevelSelect, BackReturnsToTheMainMenuAndEscDoesTheSame) {
    for (bool key : {false, true}) {
        Opened o(Stored([](engine::KeyValueStore& s) { s.SetInt("PlayingMap", 2); }));
        // Both ways back are tried on a fresh screen. PressKey runs a frame so that the key is
        // read; the click calls the button at once and needs none.
        if (key)
            o.f.PressKey(engine::Key::Escape);
        else
            MenuFixture::Click(*o.f.world.Find("UI Root/SelectMapUI/Panel/Header/Back"));
        EXPECT_FALSE(MenuFixture::IsOpen(o.screen)) << key;
        EXPECT_TRUE(MenuFixture::IsOpen(o.f.Find<MainMenuUI>())) << key;
    }
}

TEST(LevelSelect, PageDownScrollsOneGroup) {
    Opened o(Stored(nullptr));
    o.f.PressKey(engine::Key::PageDown);
    // Checked after the single frame that PressKey runs, so the whole group's distance must be
    // covered in that frame.
    EXPECT_NEAR(o.screen->scrollView->transform().localPosition.y, -692 + 2146, 1);
    EXPECT_NEAR(o.screen->scrollView->panel()->clipOffset.y, -2146, 1);
}

TEST(LevelSelect, DeleteSelectMapDestroysTheGroupsAndEmptiesBothLists) {
    Opened o(Stored(nullptr));
    o.screen->DeleteSelectMap();
    // Both lists are static and would otherwise keep pointers to destroyed tiles, so they must be
    // empty at once; the objects themselves are checked a frame later.
    EXPECT_TRUE(SelectMapUI::exhibits.empty());
    EXPECT_TRUE(SelectMapUI::selectMapFrameUIs.empty());
    o.f.Step(1);
    EXPECT_TRUE(o.screen->scrollView->gameObject().children().empty());
    // Showing the screen with no groups and no tiles must not read from the empty lists.
    o.screen->Show();  // still safe
}

}  // namespace
}  // namespace crease::testing
