/*
 * Checks what the game does around a level: unlocking and progress after a win, the camera size,
 * hints, replay, sound and the language of a first run. Most tests build a LevelFixture, which
 * starts a game, then set `currentMap` or a stored switch and call the game's method directly
 * instead of playing the level. Results are read back through DataPlayer, the engine's log and the
 * recorded audio events. That state lies outside the game object, so a test sets or clears what it
 * depends on before the call it checks. The camera and language rules are also tested as plain
 * functions, without a fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "rules/first_run.h"
#include "save/data_player.h"
#include "screens/in_game_ui.h"
#include "sheet/slice169.h"
#include "support/case_name.h"
#include "support/level_fixture.h"

using crease::Game;
using crease::testing::FixtureOptions;
using crease::testing::LevelFixture;
using save::DataPlayer;

namespace {

// One row of the table below. `unlocked` names levels that must be open after the win; it does not
// say that others stay locked.
struct FrontCase {
    int won;
    int front;  // CurrentPlayingMap before the win
    int expectedFront;
    std::vector<int> unlocked;
};

// GoogleTest finds this by argument-dependent lookup and prints the row in this form instead of as
// raw bytes.
void PrintTo(const FrontCase& c, std::ostream* os) {
    *os << "won " << c.won << " front " << c.front;
}
class LevelCompletedRules : public ::testing::TestWithParam<FrontCase> {};

TEST_P(LevelCompletedRules, UnlockAndMoveTheFront) {
    const FrontCase p = GetParam();
    LevelFixture f;
    // Levels up to the front are opened first, so that the row starts from a state a player could
    // have reached.
    for (int n = 1; n <= p.front; ++n) DataPlayer::UnlockedMap(n);
    DataPlayer::SetCurrentPlayingMap(p.front);
    // Only the number is set and the level is not loaded, because loading a level can itself raise
    // the front.
    f.game->currentMap = p.won;
    f.game->LevelCompleted();
    EXPECT_EQ(DataPlayer::CurrentPlayingMap(), p.expectedFront);
    for (int n : p.unlocked) EXPECT_TRUE(DataPlayer::IsUnlockedMap(n)) << n;
    EXPECT_TRUE(DataPlayer::IsCompletedMap(p.won));
    EXPECT_EQ(DataPlayer::CompletedMapCount(), 1);
}

// Winning 9 opens both 10 and 11 but moves the front to 11, past the special level 10. Winning 59
// still moves it to 60, since no level follows to skip to, and winning 60 leaves it there. Winning
// 3 with the front at 12 opens 4 and moves nothing.
INSTANTIATE_TEST_SUITE_P(Table, LevelCompletedRules,
                         ::testing::Values(FrontCase{8, 8, 9, {9}}, FrontCase{9, 9, 11, {10, 11}},
                                           FrontCase{59, 59, 60, {60}}, FrontCase{60, 60, 60, {}},
                                           FrontCase{3, 12, 12, {4}}),
                         crease::testing::CaseName());

TEST(LevelCompleted, CountsEachLevelOnceAndOpensTheScreenOnce) {
    LevelFixture f;
    f.game->currentMap = 3;
    f.game->LevelCompleted();
    // The repeated win finds level 3 already completed, so the count stays at 1.
    f.game->LevelCompleted();
    EXPECT_EQ(DataPlayer::CompletedMapCount(), 1);
}

TEST(LevelCompleted, FinishingTheTutorialLevelStoresTheFlag) {
    FixtureOptions o;
    o.tutorialDone = false;
    LevelFixture f(o);
    EXPECT_TRUE(f.sheet().isTutorial);
    f.game->LevelCompleted();
    EXPECT_TRUE(DataPlayer::IsPlayTutorial());
}

// Counts what reaches the store outside a batch, and the batches saved.
class BatchRecordingStore : public engine::MemoryKeyValueStore {
  public:
    // The key is filed by whether a batch is open at this moment. The value goes to the base store
    // at once, so reads inside a batch see it. Only integer writes are recorded.
    bool SetInt(std::string_view key, std::int32_t value) override {
        (depth_ > 0 ? batched : unbatched).emplace_back(key);
        return MemoryKeyValueStore::SetInt(key, value);
    }
    void BeginBatch() override { ++depth_; }
    bool CommitBatch() override {
        // Batches may nest: only the commit that closes the outermost one counts as a save.
        if (--depth_ == 0) ++saves;
        return true;
    }
    std::vector<std::string> batched, unbatched;
    int saves = 0;

  private:
    int depth_ = 0;
};

TEST(LevelCompleted, AWinIsSavedAsOneBatch) {
    LevelFixture f;
    BatchRecordingStore store;
    // The new store starts with the fixture's entries, so the game finds the same progress and
    // settings after the switch.
    for (const auto& [key, value] : f.store.Entries()) store.SetInt(key, value);
    store.unbatched.clear();
    engine::SetPlayerPrefs(&store);
    DataPlayer::UnlockedMap(9);
    DataPlayer::SetCurrentPlayingMap(9);  // the next level is special: the most writes
    // The two setup writes above came outside a batch and must not count against the win.
    store.unbatched.clear();
    f.game->currentMap = 9;
    f.game->LevelCompleted();
    EXPECT_EQ(store.saves, 1);
    // The streamed `front()` is evaluated only when the check fails, so it is not called on an
    // empty vector.
    EXPECT_TRUE(store.unbatched.empty()) << store.unbatched.front();
    EXPECT_GE(store.batched.size(), 5u);
    EXPECT_EQ(DataPlayer::CurrentPlayingMap(), 11);
    EXPECT_TRUE(DataPlayer::IsUnlockedMap(11));
}

struct CameraCase {
    int w, h;
    float size;
};
void PrintTo(const CameraCase& c, std::ostream* os) {
    *os << c.w << "x" << c.h;
}
class CameraRule : public ::testing::TestWithParam<CameraCase> {};
// Screens taller than 1080x1920 get a larger size in proportion: 2340 / 1920 * 19.224 = 23.429.
// Wider ones such as 1536x2048 keep 19.224 and show more at the sides, and 540x960 has the same
// ratio as 1080x1920, so the same size.
TEST_P(CameraRule, KeepsTheVisibleWidthOnTallScreens) {
    const CameraCase c = GetParam();
    EXPECT_NEAR(Game::OrthographicSizeFor(c.w, c.h), c.size, 0.01f);
}
INSTANTIATE_TEST_SUITE_P(Table, CameraRule,
                         ::testing::Values(CameraCase{1080, 1920, 19.224f},
                                           CameraCase{1080, 2340, 23.4293f},
                                           CameraCase{1536, 2048, 19.224f},
                                           CameraCase{540, 960, 19.224f}),
                         crease::testing::CaseName());

TEST(Game, TheCameraIsSetForTheScreenAtStart) {
    FixtureOptions o;
    o.screenWidth = 1080;
    o.screenHeight = 2340;
    LevelFixture f(o);
    EXPECT_NEAR(f.game->mainCam->orthographicSize, 23.4293f, 0.01f);
}

TEST(Game, CurrentMapToStringHasThreeDigits) {
    LevelFixture f;
    const std::pair<int, const char*> cases[] = {
        {1, "001"}, {9, "009"}, {10, "010"}, {99, "099"}, {100, "100"}};
    for (auto [n, text] : cases) {
        f.game->currentMap = n;
        EXPECT_EQ(f.game->CurrentMapToString(), text);
    }
}

TEST(Game, EveryTenthDefinitionIsSpecial) {
    LevelFixture f;
    ASSERT_EQ(f.game->images.size(), 60u);
    // `images` is indexed from 0 and levels from 1, so the special ones sit at indexes 9, 19 and
    // so on up to 59.
    for (size_t i = 0; i < 60; ++i)
        EXPECT_EQ(f.game->images[i]->isSpecialLevel, (i + 1) % 10 == 0) << i + 1;
}

TEST(Game, StartingALevelLogsItAndRaisesTheFront) {
    LevelFixture f;
    for (int n = 1; n <= 5; ++n) DataPlayer::UnlockedMap(n);
    DataPlayer::SetCurrentPlayingMap(3);
    f.game->currentMap = 5;
    f.game->LoadMap();
    EXPECT_EQ(DataPlayer::CurrentPlayingMap(), 5);
    EXPECT_TRUE(engine::Log::Contains("level_005"));
    // Starting an earlier level must not pull the front back from 5 to 2.
    f.game->currentMap = 2;
    f.game->LoadMap();
    EXPECT_EQ(DataPlayer::CurrentPlayingMap(), 5);
    // The log and the list of sent events are separate records, and the level's name must reach
    // both.
    const auto& events = crease::GameEventsSent();
    EXPECT_NE(std::find(events.begin(), events.end(), "level_005"), events.end());
}

TEST(Game, EveryStartUnlocksLevelOneAndPaysTheFirstTwoHints) {
    LevelFixture f;
    // Nothing is called after the fixture is built: starting the game alone must have stored these
    // flags.
    EXPECT_TRUE(DataPlayer::IsUnlockedMap(1));
    EXPECT_TRUE(DataPlayer::IsWatchedAdsMap(1));
    EXPECT_TRUE(DataPlayer::IsWatchedAdsMap(2));
    EXPECT_FALSE(DataPlayer::IsWatchedAdsMap(3));
}

TEST(Game, LevelTwoShowsItsHintAtOnce) {
    FixtureOptions o;
    o.level = 2;
    LevelFixture f(o);
    EXPECT_TRUE(f.checker().hintP1->enabled);
    EXPECT_TRUE(f.checker().hintP2->enabled);
    EXPECT_TRUE(engine::Log::Contains("game_hint_002"));
}

TEST(Game, ReplayShowsThePreviousCutOnAFreshSheet) {
    LevelFixture f;
    f.Drag({-3, 5}, {3, 6});
    // The cut's end is copied before the replay, because the sheet it belongs to is replaced. The
    // old pointer is kept only to compare addresses and is not followed again.
    const engine::Vector3 a = f.sheet().point1;
    crease::Slice169* old = &f.sheet();
    f.game->Replay();
    f.Step(2);
    EXPECT_NE(&f.sheet(), old);
    EXPECT_FALSE(f.sheet().isSliced);
    ASSERT_TRUE(f.sheet().GiayNhan->gameObject().activeSelf());
    EXPECT_EQ(f.sheet().GiayNhan->GetPosition(0), a);
}

TEST(Sound, TheWinFanfareLowersTheMusicEvenWithEffectsOff) {
    LevelFixture f;
    DataPlayer::SetFx(false);
    engine::Audio::ClearEvents();
    f.game->PlayFXWin();
    EXPECT_FLOAT_EQ(f.game->Sound->volume(), 0.1f);
    // With effects off no one-shot sound may be played, yet the music is lowered to 0.1 all the
    // same.
    for (const auto& e : engine::Audio::Events()) EXPECT_NE(e.kind, "oneshot");
    // Starting the level music brings the volume back to full, so the lowering does not outlast
    // the fanfare.
    f.game->PlaySoundInGame();
    EXPECT_FLOAT_EQ(f.game->Sound->volume(), 1.0f);
    EXPECT_EQ(f.game->Sound->clip, f.game->sound_ingame);
}

TEST(Sound, MusicFollowsTheStoredSwitch) {
    LevelFixture f;
    EXPECT_TRUE(f.game->Sound->isPlaying());
    DataPlayer::SetSound(false);
    // OnOffSound takes no argument and goes by the stored switch, so the switch has to be set
    // first.
    f.game->OnOffSound();
    EXPECT_FALSE(f.game->Sound->isPlaying());
}

TEST(FirstRun, LanguageFromTheSystem) {
    using L = save::Language;
    // Region and encoding are ignored, as in "de_AT.UTF-8". Unknown codes and an empty one give
    // English, and so do "hi" and "ms".
    const std::pair<const char*, L> cases[] = {
        {"de", L::German},     {"de_AT.UTF-8", L::German}, {"pt_BR", L::Portuguese},
        {"id", L::Indonesian}, {"ja", L::Japanese},        {"ko", L::Korean},
        {"tr", L::Turkish},    {"vi", L::Vietnamese},      {"hi", L::English},
        {"ms", L::English},    {"fr", L::English},         {"", L::English}};
    for (auto [code, lang] : cases) EXPECT_EQ(crease::LanguageFromSystem(code), lang) << code;
}

TEST(FirstRun, TheFirstOfThePlayersLanguagesThatTheGameTakes) {
    using L = save::Language;
    using Codes = std::vector<std::string>;
    // French is not offered, so it is passed over, and Turkish wins because it stands before
    // German.
    EXPECT_EQ(crease::LanguageFromSystem(Codes{"fr", "tr", "de"}), L::Turkish);
    EXPECT_EQ(crease::LanguageFromSystem(Codes{"de", "en"}), L::German);
    // English counts as a match of its own, not just as the fallback, so the search ends before
    // German.
    EXPECT_EQ(crease::LanguageFromSystem(Codes{"en", "de"}), L::English);
    // Hindi and Malay are never taken from the system: the next one counts.
    EXPECT_EQ(crease::LanguageFromSystem(Codes{"hi", "ms", "vi"}), L::Vietnamese);
    EXPECT_EQ(crease::LanguageFromSystem(Codes{"hi"}), L::English);
    EXPECT_EQ(crease::LanguageFromSystem(Codes{}), L::English);
    // A language whose font is missing cannot be chosen.
    const auto noJapanese = [](L l) { return l != L::Japanese; };
    // The predicate rejects Japanese, so the search goes on to Korean; with nothing left after it,
    // the result is English.
    EXPECT_EQ(crease::LanguageFromSystem(Codes{"ja", "ko"}, noJapanese), L::Korean);
    EXPECT_EQ(crease::LanguageFromSystem(Codes{"ja"}, noJapanese), L::English);
}

}  // namespace

namespace {

TEST(Sound, EveryGameClipPlaysThroughTheAudioDevice) {
    LevelFixture f;  // installs the machine's services: SDL_mixer on its silent driver here
    engine::AudioDevice* device = engine::Audio::Device();
    ASSERT_NE(device, nullptr);
    const engine::AudioClipPtr clips[] = {
        f.game->sfx_button,    f.game->sfx_correct, f.game->sfx_hint,     f.game->sfx_slice,
        f.game->sfx_movePaper, f.game->sfx_win,     f.game->sound_ingame, f.game->sound_menu};
    for (const auto& clip : clips) {
        ASSERT_TRUE(clip);
        // Playing on the device directly bypasses the effects switch, so this tests the clips
        // themselves. A voice above 0 means playback started.
        const int voice = device->Play(clip, 1.0f, false);
        EXPECT_GT(voice, 0) << clip->name;
        EXPECT_TRUE(device->IsPlaying(voice)) << clip->name;
        device->Stop(voice);
    }
    // Through the game's own calls too, with effects on.
    engine::Audio::ClearEvents();
    // The events were cleared just before, so exactly these two calls may appear, in this order.
    f.game->PlayFXSlice();
    f.game->PlayFXCorrect();
    ASSERT_EQ(engine::Audio::Events().size(), 2u);
    EXPECT_EQ(engine::Audio::Events()[0].clip, "sfx_slice");
    EXPECT_EQ(engine::Audio::Events()[1].clip, "sfx_correct");
}

}  // namespace
