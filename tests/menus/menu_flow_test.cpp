// The start of the game: straight into level 1 on a fresh install, the main
// menu with its backdrop otherwise, and Play.
#include "menu_fixture.h"
#include "rules/image_properties.h"
#include "save/data_player.h"
#include "screens/in_game_ui.h"

namespace crease::testing {
namespace {

// A returning player whose current level is unlocked and whose first run is over. The level is
// captured by value, as the lambda runs after this function returns.
MenuOptions StoredLevel(int level) {
    MenuOptions o;
    o.stored = [level](engine::KeyValueStore& s) {
        s.SetInt("PlayingMap", level);
        s.SetInt("IsUnlockedMap" + std::to_string(level), 1);
        s.SetInt("IsRunOnceTIme", 1);
    };
    return o;
}

TEST(MenuFlow, FreshInstallGoesFromTheLoadingSceneStraightIntoLevel1WithTheClickSound) {
    MenuOptions o;
    o.fromLoadingScene = true;
    MenuFixture f(o);
    EXPECT_EQ(f.scenes->activeScene(), "Loading");
    // The load runs on a real thread, so the limit is generous; the loop ends as soon as the scene
    // changes.
    ASSERT_TRUE(f.StepUntil([&] { return f.scenes->activeScene() == "GamePlayOldUI"; }, 8000));
    f.Step(3);
    Game* game = Game::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->currentMap, 1);
    EXPECT_TRUE(game->playingMap);
    EXPECT_FALSE(MenuFixture::IsOpen(f.Find<MainMenuUI>()));
    // The start of level 1 plays the click sound by itself, once, although nobody pressed a
    // button.
    EXPECT_EQ(f.SoundCount("sfx_button"), 1);
    EXPECT_EQ(f.store.GetInt("IsRunOnceTIme", 0), 1);
    // The backdrop is switched off, so it never shows behind the level.
    EXPECT_FALSE(BackgroundManager::instance->mainMenu->gameObject().activeSelf());
}

TEST(MenuFlow, StoredLevel2ShowsTheMenuWithInThenIdleQueuedAfter5333Ms) {
    MenuFixture f(StoredLevel(2));
    f.Step(1);
    auto* menu = f.Find<MainMenuUI>();
    ASSERT_TRUE(MenuFixture::IsOpen(menu));
    EXPECT_FALSE(Game::Instance()->playingMap);
    auto* backdrop = BackgroundManager::instance->mainMenu.get();
    ASSERT_TRUE(backdrop->gameObject().activeInHierarchy());
    EXPECT_EQ(backdrop->CurrentName(0), "in");
    EXPECT_FALSE(backdrop->state.Current(0)->loop);
    // The looping idle is queued behind the single run of in, with the delay counted from the
    // start of in.
    ASSERT_EQ(backdrop->state.Queue(0).size(), 1u);
    EXPECT_EQ(backdrop->state.Queue(0).front().animation->name, "idle");
    EXPECT_TRUE(backdrop->state.Queue(0).front().loop);
    EXPECT_FLOAT_EQ(backdrop->state.Queue(0).front().delay, 5.333f);
    // With the first frame this is about 5.02 s, before the change at 5.333 s; thirty more frames
    // reach about 5.52 s, after it.
    f.Step(60 * 5);  // 5.0 s
    EXPECT_EQ(backdrop->CurrentName(0), "in");
    f.Step(30);  // 5.5 s
    EXPECT_EQ(backdrop->CurrentName(0), "idle");
    EXPECT_TRUE(backdrop->state.Current(0)->loop);
    EXPECT_EQ(f.SoundCount("sfx_button"), 0);
}

// After one idle loop the backdrop rests in its still pose, so the menu is
// not drawn again; a touch or a key plays the loop once more, and a resting
// backdrop still plays its way out.
TEST(MenuFlow, TheBackdropRestsAfterItsLoopAndATouchWakesIt) {
    MenuFixture f(StoredLevel(2));
    f.Step(1);
    auto* backdrop = BackgroundManager::instance->mainMenu.get();
    BackgroundManager& manager = *BackgroundManager::instance;
    f.Step(60 * 9 + 10);  // 5.3 s to the loop, then most of its 4 s
    EXPECT_FALSE(manager.backdropResting());
    EXPECT_GT(backdrop->timeScale, 0.0f);
    f.Step(15);
    ASSERT_TRUE(manager.backdropResting());
    EXPECT_EQ(backdrop->timeScale, 0.0f);
    EXPECT_EQ(backdrop->CurrentName(0), "idle");
    // The still pose is the loop's start, the pose it was in when it began.
    EXPECT_EQ(backdrop->state.Current(0)->time, 0.0f);
    engine::DrawList before, after;
    engine::StepFrame(f.world, 1.0f / 60.0f, f.scenes.get(), &before);
    f.Step(120);
    engine::StepFrame(f.world, 1.0f / 60.0f, f.scenes.get(), &after);
    EXPECT_EQ(before.Fingerprint(), after.Fingerprint()) << "nothing moves at rest";

    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "a key" : "a touch");
        if (byKey) {
            f.PressKey(engine::Key::Tab);
        } else {
            f.world.input.pointer.wentDown = true;
            f.world.input.pointer.held = true;
        }
        f.Step(1);
        f.world.input.pointer.wentDown = false;  // pressed for one frame, as a window delivers it
        f.world.input.pointer.held = false;
        EXPECT_FALSE(manager.backdropResting());
        EXPECT_EQ(backdrop->timeScale, 1.0f);
        f.Step(60 * 2);
        EXPECT_GT(backdrop->state.Current(0)->time, 1.5f) << "the loop plays again";
        f.Step(60 * 2 + 6);
        EXPECT_TRUE(manager.backdropResting()) << "and rests after it";
    }
    MenuFixture::Click(*f.world.Find("UI Root/MainMenuUI/Panel/Play"));
    EXPECT_EQ(backdrop->CurrentName(0), "out");
    EXPECT_EQ(backdrop->timeScale, 1.0f) << "a resting backdrop plays its way out";
}

TEST(MenuFlow, PlayPlaysOutAndStartsTheStoredLevel) {
    MenuFixture f(StoredLevel(7));
    f.Step(1);
    auto* menu = f.Find<MainMenuUI>();
    ASSERT_TRUE(MenuFixture::IsOpen(menu));
    MenuFixture::Click(*f.world.Find("UI Root/MainMenuUI/Panel/Play"));
    auto* backdrop = BackgroundManager::instance->mainMenu.get();
    EXPECT_EQ(backdrop->CurrentName(0), "out");
    // Play must also clear the queued idle, or it would take over from out.
    EXPECT_TRUE(backdrop->state.Queue(0).empty());
    EXPECT_EQ(BackgroundManager::instance->backGround->sprite.texture,
              BackgroundManager::instance->Ingame.texture);
    EXPECT_FALSE(Game::Instance()->playingMap);  // the level starts on a later frame
    // Two frames let the press take effect: the menu closes and the stored level, 7, becomes the
    // current one.
    f.Step(2);
    EXPECT_FALSE(MenuFixture::IsOpen(menu));
    EXPECT_EQ(Game::Instance()->currentMap, 7);
    EXPECT_TRUE(Game::Instance()->playingMap);
    EXPECT_EQ(f.SoundCount("sfx_button"), 1);
}

TEST(MenuFlow, EnterPlaysFromTheMainMenu) {
    MenuFixture f(StoredLevel(4));
    f.Step(1);
    // PressKey already runs the frame that reads the key; the two frames after it leave room for
    // the level to start.
    f.PressKey(engine::Key::Enter);
    f.Step(2);
    EXPECT_EQ(Game::Instance()->currentMap, 4);
    EXPECT_TRUE(Game::Instance()->playingMap);
}

// In a window that a person watches the chosen level's pictures are made on
// a worker: the first frames show the HUD, then the level comes with them.
TEST(MenuFlow, AChosenStartLevelWatchedLiveIsMadeOnAWorkerFirst) {
    MenuOptions o = StoredLevel(3);
    o.startLevel = 5;
    MenuFixture f(o);
    f.scenes->SetFramesReplayed(false);
    f.Step(1);
    Game* game = Game::Instance();
    ASSERT_TRUE(game);
    ImageProperties& five = *game->images[4].get();
    EXPECT_FALSE(MenuFixture::IsOpen(f.Find<MainMenuUI>()));
    EXPECT_TRUE(MenuFixture::IsOpen(game->InGameUI.get()));
    EXPECT_FALSE(game->playingMap) << "not before its pictures";
    EXPECT_TRUE(five.picturesPending());
    ASSERT_TRUE(f.StepUntil([&] { return bool(game->playingMap); }, 3000));
    EXPECT_EQ(game->currentMap, 5);
    EXPECT_TRUE(five.picturesReady);
    EXPECT_FALSE(five.picturesPending());
}

// The level the game opens first has its pictures made while the loading
// scene waits, so the game scene's first frame only puts them on the sheet;
// the menu's Play level is made while the menu shows.
TEST(MenuFlow, TheLoadingSceneMakesTheFirstLevelsPicturesWhileItWaits) {
    MenuOptions o;
    o.fromLoadingScene = true;
    MenuFixture f(o);
    ASSERT_TRUE(f.StepUntil([&] { return f.scenes->activeScene() == "GamePlayOldUI"; }, 8000));
    Game* game = Game::Instance();
    ASSERT_TRUE(game && game->playingMap);
    ImageProperties& one = *game->images[0].get();
    EXPECT_TRUE(one.picturesReady);
    const std::vector<std::uint8_t> madeAhead = one.Image.texture->image().rgba;
    one.ReleasePictures();
    one.PreparePictures();  // from nothing, on the main loop
    EXPECT_EQ(one.Image.texture->image().rgba, madeAhead);
}

TEST(MenuFlow, TheMenuMakesPlaysLevelWhileItShows) {
    MenuFixture f(StoredLevel(4));
    f.Step(1);
    ASSERT_TRUE(MenuFixture::IsOpen(f.Find<MainMenuUI>()));
    Game* game = Game::Instance();
    ImageProperties& four = *game->images[3].get();
    EXPECT_TRUE(four.picturesPending() || four.picturesReady);
    EXPECT_FALSE(game->images[4]->picturesPending());
    f.PressKey(engine::Key::Enter);
    ASSERT_TRUE(f.StepUntil([&] { return bool(game->playingMap); }, 600));
    EXPECT_EQ(game->currentMap, 4);
    EXPECT_TRUE(four.picturesReady);
    EXPECT_FALSE(four.picturesPending());
}

TEST(MenuFlow, AChosenStartLevelSkipsTheMenus) {
    // As --level does: the stored level is past 1, yet the menu stays shut.
    MenuOptions o = StoredLevel(3);
    // The chosen level must win over the stored one: 5 is played although 3 is saved.
    o.startLevel = 5;
    MenuFixture f(o);
    f.Step(2);
    EXPECT_FALSE(MenuFixture::IsOpen(f.Find<MainMenuUI>()));
    EXPECT_EQ(Game::Instance()->currentMap, 5);
    EXPECT_TRUE(Game::Instance()->playingMap);
}

}  // namespace
}  // namespace crease::testing
