// The player is told once, on screen, when progress cannot be saved: from the
// start (an unusable save file) or when the disk fills up mid-run.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/log.h"
#include "localisation/language_controller.h"
#include "menu_fixture.h"
#include "save/data_player.h"
#include "screens/save_notice.h"

using crease::LanguageController;
using crease::SaveNotice;
using crease::Type_Of_Text;
using crease::testing::MenuFixture;
using crease::testing::MenuOptions;

namespace {

// A store whose disk can be made to fail.
class FailingStore : public engine::MemoryKeyValueStore {
  public:
    // The value goes into memory even while the disk fails; just the return value reports the
    // failure. Reads after a failed save therefore still give the new value.
    bool SetInt(std::string_view key, std::int32_t value) override {
        MemoryKeyValueStore::SetInt(key, value);
        return !failing;
    }
    // Reads the flag at each call, so a test can break the disk in the middle of a run.
    bool CannotSave() const override { return failing; }
    bool failing = false;
};

// Adds 1 for each log line with exactly this text. The fixture's constructor clears the log, so
// the count starts with the newest fixture.
int ToldLines() {
    int n = 0;
    for (const auto& line : engine::Log::Lines())
        n += line.text == "told the player that progress cannot be saved right now";
    return n;
}

// Moves a running fixture onto another store, carrying over what was saved so far. Nothing here
// puts the old store back; the test does that itself.
struct Installed {
    explicit Installed(FailingStore& store, MenuFixture& f) {
        for (const auto& [key, value] : f.store.Entries()) store.SetInt(key, value);
        engine::SetPlayerPrefs(&store);
    }
};

TEST(SaveNotice, ASaveThatCannotBeWrittenIsToldFromTheStartAndOnlyOnce) {
    FailingStore store;
    store.failing = true;
    engine::SetPlayerPrefs(&store);
    MenuOptions o;
    o.fromLoadingScene = true;
    // The fixture's constructor installs its own store first and calls this hook before it loads a
    // scene, so swapping here lets the loading scene start on the failing store.
    o.stored = [&](engine::KeyValueStore&) { engine::SetPlayerPrefs(&store); };
    MenuFixture f(o);
    engine::SetPlayerPrefs(&store);
    f.Step(2);
    SaveNotice* notice = SaveNotice::instance;
    ASSERT_NE(notice, nullptr) << "the loading scene has the notice";
    EXPECT_TRUE(notice->told());
    EXPECT_TRUE(notice->showing());
    EXPECT_EQ(notice->label->text, "Progress can't be saved right now");
    // The same line lives on into the game scene, and goes after five seconds.
    f.Step(5 * 60 - 2 - 1);
    // 2 + 297 = 299 frames at 60 a second, just under five seconds; the two frames that follow
    // make 301, just over.
    EXPECT_TRUE(notice->showing());
    f.Step(2);
    EXPECT_FALSE(notice->showing()) << "gone after five seconds";
    ASSERT_TRUE(f.StepUntil([&] { return f.scenes->activeScene() == "GamePlayOldUI"; }, 5000));
    f.Step();
    EXPECT_EQ(SaveNotice::instance, notice) << "one notice across the scenes";
    // The disk is still failing; the player was told already.
    save::DataPlayer::UnlockedMap(7);
    // The unlock above is one more failed write; a second of frames gives a repeated notice time
    // to appear.
    f.Step(60);
    EXPECT_FALSE(notice->showing());
    EXPECT_EQ(ToldLines(), 1);
}

TEST(SaveNotice, ADiskThatFailsMidRunIsToldInThePlayersLanguage) {
    MenuOptions o;
    o.stored = [](engine::KeyValueStore& s) {
        s.SetInt("Language", 1);
        s.SetInt("IsRunOnceTIme", 1);
    };
    MenuFixture f(o);
    FailingStore store;
    Installed installed(store, f);
    // Half a second on a working disk must leave the notice silent, so what shows later comes from
    // the failure.
    f.Step(30);
    SaveNotice* notice = SaveNotice::instance;
    ASSERT_NE(notice, nullptr) << "the game scene has the notice";
    EXPECT_FALSE(notice->told());
    EXPECT_FALSE(notice->showing());

    save::DataPlayer::UnlockedMap(5);
    store.failing = true;
    // The first write after the disk breaks; the unlock before it still succeeded.
    save::DataPlayer::SetCurrentPlayingMap(5);
    f.Step();
    EXPECT_TRUE(notice->showing());
    // The looked-up phrase is also checked against the literal text, so an English or empty lookup
    // cannot pass by matching the label.
    const std::string german =
        LanguageController::instance->GetText(Type_Of_Text::ui, crease::kUiRowCannotSave);
    EXPECT_EQ(german, "Der Fortschritt kann gerade nicht gespeichert werden");
    EXPECT_EQ(notice->label->text, german);
    EXPECT_EQ(save::DataPlayer::CurrentPlayingMap(), 5) << "the value is kept";
    f.Step(5 * 60);
    EXPECT_FALSE(notice->showing());
    EXPECT_EQ(ToldLines(), 1);
    // The local store is destroyed before the fixture, whose destructor still steps a frame, so
    // the prefs must point back at the fixture's store by then.
    engine::SetPlayerPrefs(&f.store);
}

// What the store found at start (a damaged save recovered or not, a damaged
// journal) is told once, from the first frame; a save that cannot be
// written is told after it, never over it.
TEST(SaveNotice, WhatWasFoundOfADamagedSaveIsToldOnceThenTheCannotSaveLine) {
    const struct {
        engine::StoreWarning warning;
        const char* text;
    } cases[] = {
        {engine::StoreWarning::ProgressRecovered, "Saved progress was damaged and has been recovered"},
        {engine::StoreWarning::ProgressNotRecovered,
         "Saved progress was damaged and could not be recovered"},
        {engine::StoreWarning::RecentProgressUnreadable, "Your most recent progress could not be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Log::Clear();
        FailingStore store;
        // Both troubles exist before the first frame, so the two lines compete and their order is
        // tested.
        store.SetStartWarning(c.warning);
        store.failing = true;
        engine::SetPlayerPrefs(&store);
        MenuOptions o;
        o.fromLoadingScene = true;
        o.stored = [&](engine::KeyValueStore&) { engine::SetPlayerPrefs(&store); };
        MenuFixture f(o);
        engine::SetPlayerPrefs(&store);
        f.Step(2);
        SaveNotice* notice = SaveNotice::instance;
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->showing());
        EXPECT_EQ(notice->label->text, c.text);
        EXPECT_FALSE(notice->told()) << "the cannot-save line waits";
        // 302 frames in all: the first line has had its 300 and the second has taken its place.
        f.Step(5 * 60);
        EXPECT_TRUE(notice->showing());
        EXPECT_EQ(notice->label->text, "Progress can't be saved right now");
        // 604 frames, past the 600 that two lines of five seconds take one after the other.
        f.Step(5 * 60 + 2);
        EXPECT_FALSE(notice->showing());
        f.Step(60);
        EXPECT_FALSE(notice->showing()) << "each is told once";
        // Two lines were shown, but this counts the cannot-save one alone.
        EXPECT_EQ(ToldLines(), 1);
        engine::SetPlayerPrefs(nullptr);
    }
}

}  // namespace
