// The desktop keys run what the buttons run.
#include "screens_fixture.h"

using crease::testing::ScreenOptions;
using crease::testing::ScreenScenario;
using save::DataPlayer;

namespace {

TEST(Keys, HintReplayAndBackOnALevel) {
    ScreenOptions o;
    o.level = 7;
    ScreenScenario s(o);
    s.Key(engine::Key::H);
    EXPECT_EQ(s.ads.shows.load(), 1);
    s.WatchVideo();
    EXPECT_TRUE(DataPlayer::IsWatchedAdsMap(7));

    crease::Slice169* before = s.f->game->playingMap.get();
    s.Key(engine::Key::R);
    EXPECT_NE(s.f->game->playingMap.get(), before);

    s.Key(engine::Key::Escape);
    EXPECT_TRUE(ScreenScenario::IsOpen(*s.select));
    EXPECT_FALSE(ScreenScenario::IsOpen(s.hud()));
    // Nothing on screen any more: the keys do nothing.
    s.f->Step();
    s.Key(engine::Key::R);
    EXPECT_FALSE(s.f->game->playingMap);
}

TEST(Keys, EnterIsNextOnTheLevelCompleteScreenAndPlayOnTheOffer) {
    ScreenOptions o;
    o.level = 9;
    ScreenScenario s(o);
    s.f->game->LevelCompleted();
    s.Seconds(0.5f);
    s.Key(engine::Key::H);  // the HUD's keys wait while the screen is open
    EXPECT_EQ(s.ads.shows.load(), 0);
    s.Key(engine::Key::Enter);
    ASSERT_TRUE(ScreenScenario::IsOpen(s.offer()));
    s.Key(engine::Key::Enter);
    EXPECT_EQ(s.ads.shows.load(), 1);
    EXPECT_EQ(ScreenScenario::LogCount("XemQuangCaoVaLoadGame"), 1u);
    s.WatchVideo();
    EXPECT_EQ(s.f->game->currentMap, 10);
}

TEST(Keys, EscapeDeclinesTheOfferAndClosesTheLevelCompleteScreen) {
    {
        ScreenOptions o;
        o.level = 9;
        ScreenScenario s(o);
        s.f->game->LevelCompleted();
        s.Key(engine::Key::Enter);
        s.Key(engine::Key::Escape);
        EXPECT_EQ(s.f->game->currentMap, 11);
    }
    {
        ScreenScenario s;
        s.f->game->LevelCompleted();
        s.Key(engine::Key::Escape);
        EXPECT_TRUE(ScreenScenario::IsOpen(*s.select));
    }
}

// The tutorial hides the HUD and with it the hint and replay keys; Esc still
// leads out to the level select, the one way out of a tutorial gone wrong.
TEST(Keys, TheTutorialHidesTheHudKeysButEscapeLeadsOut) {
    // Esc on the keyboard, Start on a gamepad (the menu key).
    for (const engine::Key out : {engine::Key::Escape, engine::Key::Menu}) {
        ScreenOptions o;
        o.level = 1;
        o.tutorialDone = false;
        ScreenScenario s(o);
        crease::Slice169* sheet = s.f->game->playingMap.get();
        s.Key(engine::Key::H);
        s.Key(engine::Key::R);
        EXPECT_EQ(s.ads.shows.load(), 0);
        EXPECT_EQ(s.f->game->playingMap.get(), sheet);
        ASSERT_TRUE(ScreenScenario::IsOpen(s.tutorial()));
        s.Key(out);
        EXPECT_TRUE(ScreenScenario::IsOpen(*s.select));
        EXPECT_FALSE(ScreenScenario::IsOpen(s.tutorial()))
            << "the tutorial's hand and line leave with its level";
        EXPECT_FALSE(s.tutorial().gameObject().activeSelf());
        EXPECT_FALSE(DataPlayer::IsPlayTutorial()) << "the tutorial comes again";

        // Back into level 1: the tutorial is there again.
        s.f->game->currentMap = 1;
        s.f->game->LoadMap();
        s.f->Step();
        EXPECT_TRUE(ScreenScenario::IsOpen(s.tutorial()));
        EXPECT_TRUE(s.tutorial().gameObject().activeSelf());
    }
}

}  // namespace

// A key goes down in one frame only, as the window delivers it: the level
// fixture forgets it after that frame, so a replay key replays once.
TEST(Keys, AKeyGivenForOneFrameActsOnce) {
    ScreenOptions o;
    o.level = 7;
    ScreenScenario s(o);
    const crease::Slice169* first = s.f->game->playingMap.get();
    s.f->world.input.keysDown = {engine::Key::R};
    s.f->Step();
    const crease::Slice169* replayed = s.f->game->playingMap.get();
    EXPECT_NE(replayed, first);
    EXPECT_TRUE(s.f->world.input.keysDown.empty());
    s.f->Step(10);
    EXPECT_EQ(s.f->game->playingMap.get(), replayed) << "the replay key acted again";
}
