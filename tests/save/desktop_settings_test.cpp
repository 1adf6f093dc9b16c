// The desktop comfort choices: stored under their own keys, surviving a
// reopened store, and handed to the engine as soon as they change.
#include "save/desktop_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio.h"
#include "engine/motion.h"
#include "save/sqlite_key_value_store.h"
#include "save_test_support.h"

using save::DesktopSettings;
using save::SqliteKeyValueStore;

namespace {

// Each test gets a directory of its own, with a store opened in it and prefs installed over that
// store, which is where the static DesktopSettings calls read and write.
class DesktopSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { Reopen(); }
    void TearDown() override {
        // The prefs were built on the store, so they go first. The engine's two flags are global
        // and outlive the store; putting them back keeps one test's choice out of the next.
        installed_.reset();
        store_.reset();
        engine::SetReduceMotion(false);
        engine::Audio::SetPauseInBackground(true);
    }
    void Reopen() {
        // Both are released before the file is opened again, so values read afterwards come from
        // disk and not from the old store.
        installed_.reset();
        store_.reset();
        auto opened = SqliteKeyValueStore::Open(dir_.File("progress.db"));
        ASSERT_EQ(opened.status, SqliteKeyValueStore::OpenStatus::Ok) << opened.reason;
        store_ = std::move(opened.store);
        installed_.emplace(*store_);
    }

    save_test::TempDir dir_;
    std::unique_ptr<SqliteKeyValueStore> store_;
    std::optional<save_test::InstalledPrefs> installed_;
};

struct Setting {
    const char* key;
    bool defaultValue;
    std::function<bool()> get;
    std::function<void(bool)> set;
    std::function<bool()> toggle;
    std::function<bool()> engineSees;  // what the engine was told
};

// High contrast has no engine call in its row: engineSees is its own getter, so there the engine
// check only confirms the stored value.
const Setting kSettings[] = {
    {"DesktopReduceMotion", false, DesktopSettings::ReduceMotion, DesktopSettings::SetReduceMotion,
     DesktopSettings::ToggleReduceMotion, engine::ReduceMotion},
    {"DesktopHighContrast", false, DesktopSettings::HighContrast, DesktopSettings::SetHighContrast,
     DesktopSettings::ToggleHighContrast, DesktopSettings::HighContrast},
    {"DesktopPauseInBackground", true, DesktopSettings::PauseInBackground,
     DesktopSettings::SetPauseInBackground, DesktopSettings::TogglePauseInBackground,
     engine::Audio::PauseInBackground},
};

TEST_F(DesktopSettingsTest, DefaultsWhenNothingIsStored) {
    for (const Setting& s : kSettings) {
        EXPECT_EQ(s.get(), s.defaultValue) << s.key;
        EXPECT_FALSE(store_->HasKey(s.key)) << "reading stores nothing: " << s.key;
    }
}

TEST_F(DesktopSettingsTest, SettersStoreOneOrZeroAndSurviveAReopen) {
    for (const Setting& s : kSettings) {
        s.set(!s.defaultValue);
        // -1 stands for a missing key, so it cannot be mistaken for a stored 0. Pause in
        // background defaults to true, so its opposite is stored as 0; the other two store 1.
        EXPECT_EQ(store_->GetInt(s.key, -1), s.defaultValue ? 0 : 1) << s.key;
    }
    Reopen();
    for (const Setting& s : kSettings) EXPECT_EQ(s.get(), !s.defaultValue) << s.key;
}

TEST_F(DesktopSettingsTest, TogglesFlipReturnTheNewValueAndReachTheEngine) {
    for (const Setting& s : kSettings) {
        EXPECT_EQ(s.toggle(), !s.defaultValue) << s.key;
        EXPECT_EQ(s.engineSees(), !s.defaultValue) << s.key;
        EXPECT_EQ(s.toggle(), s.defaultValue) << s.key;
        EXPECT_EQ(s.engineSees(), s.defaultValue) << s.key;
    }
}

TEST_F(DesktopSettingsTest, OnlyAStoredOneReadsTrue) {
    // Neither value is 1, so both settings read false. For pause in background that differs from
    // its default of true, which shows that a wrong value is not treated like a missing one.
    for (int value : {2, -1}) {
        ASSERT_TRUE(store_->SetInt("DesktopReduceMotion", value));
        ASSERT_TRUE(store_->SetInt("DesktopPauseInBackground", value));
        EXPECT_FALSE(DesktopSettings::ReduceMotion()) << value;
        EXPECT_FALSE(DesktopSettings::PauseInBackground()) << value;
    }
}

TEST_F(DesktopSettingsTest, ApplyHandsTheStoredChoicesToTheEngine) {
    ASSERT_TRUE(store_->SetInt("DesktopReduceMotion", 1));
    ASSERT_TRUE(store_->SetInt("DesktopPauseInBackground", 0));
    // Writing straight to the store goes round the setters, so the engine still holds its old
    // value until Apply runs.
    EXPECT_FALSE(engine::ReduceMotion());
    DesktopSettings::Apply();
    EXPECT_TRUE(engine::ReduceMotion());
    EXPECT_FLOAT_EQ(engine::TweenDurationScale(), engine::kReducedTweenDurationScale);
    EXPECT_FALSE(engine::Audio::PauseInBackground());
}

}  // namespace
