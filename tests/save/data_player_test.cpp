/*
 * Exercises DataPlayer's static getters and setters against a real SQLite file, looking at each
 * value from two sides: what DataPlayer returns and what the store holds under the raw key. Two
 * tables pair keys with their functions, so one loop covers every boolean setting or level flag.
 * Tests write odd values straight into the store to get past the setters' checks, then expect
 * reads to clamp them without rewriting them. The fixture can close and reopen the file in the
 * middle of a test to prove that values persist.
 */
#include "save/data_player.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "save/sqlite_key_value_store.h"
#include "save_test_support.h"

using save::DataPlayer;
using save::Language;
using save::SqliteKeyValueStore;

namespace {

// DataPlayer on a real database file, which can be closed and reopened.
class DataPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override { Reopen(); }
    // installed_ was built from *store_, so it has to go first; resetting the store first would
    // leave it referring to a destroyed object.
    void TearDown() override {
        installed_.reset();
        store_.reset();
    }
    void Reopen() {
        // Both are dropped before Open, so the old connection is gone and the new store has to get
        // its values from the file, not from the earlier object.
        installed_.reset();
        store_.reset();
        auto opened = SqliteKeyValueStore::Open(dir_.File("progress.db"));
        ASSERT_EQ(opened.status, SqliteKeyValueStore::OpenStatus::Ok) << opened.reason;
        store_ = std::move(opened.store);
        installed_.emplace(*store_);
    }
    // What is stored under `key`, or nullopt when nothing is.
    std::optional<int> Stored(const std::string& key) const {
        // HasKey comes first because GetInt with a fallback cannot tell a missing key from a
        // stored value equal to that fallback. The -999 would show up only if the two calls
        // disagreed.
        if (!store_->HasKey(key)) return std::nullopt;
        return store_->GetInt(key, -999);
    }
    void Store(const std::string& key, int value) { ASSERT_TRUE(store_->SetInt(key, value)); }

    // Members are destroyed in reverse order, so the folder outlives the store that has a file
    // open in it, and the store outlives installed_. Keep this order.
    save_test::TempDir dir_;
    std::unique_ptr<SqliteKeyValueStore> store_;
    std::optional<save_test::InstalledPrefs> installed_;
};

// One boolean setting: its raw key, what the getter returns while the key is absent, and the
// functions that read and write it.
struct BoolSetting {
    const char* key;
    bool defaultValue;
    std::function<bool()> get;
    std::function<void(bool)> set;
};

// The tests compare the number of stored entries with the size of this table, so a new row needs a
// key of its own.
const BoolSetting kBoolSettings[] = {
    {"IsRunOnceTIme", false, DataPlayer::IsRunOnceTIme, DataPlayer::SetIsRunOnceTIme},
    {"PlayTutorial", false, DataPlayer::IsPlayTutorial, DataPlayer::SetIsPlayTutorial},
    {"IsAutoMatch", false, DataPlayer::IsAutoMatch, DataPlayer::SetIsAutoMatch},
    {"IsControllerPoint", true, DataPlayer::IsControllerPoint, DataPlayer::SetIsControllerPoint},
    {"IsShowHintBlackImage", false, DataPlayer::IsShowHintBlackImage,
     DataPlayer::SetIsShowHintBlackImage},
    {"Sound", true, DataPlayer::Sound, DataPlayer::SetSound},
    {"Fx", true, DataPlayer::Fx, DataPlayer::SetFx},
    {"ShowAnswer", false, DataPlayer::ShowAnswer, DataPlayer::SetShowAnswer},
};

// One yes/no mark kept per level. The stored key is the prefix followed by the level number, so
// marking level 7 with the first row's function writes IsUnlockedMap7.
struct LevelFlag {
    const char* prefix;
    std::function<void(int)> mark;
    std::function<bool(int)> test;
};

const LevelFlag kLevelFlags[] = {
    {"IsUnlockedMap", DataPlayer::UnlockedMap, DataPlayer::IsUnlockedMap},
    {"IsCompletedMap", DataPlayer::CompletedMap, DataPlayer::IsCompletedMap},
    {"IsWatchAdsMap", DataPlayer::WatchedAdsMap, DataPlayer::IsWatchedAdsMap},
    {"ShowedLevel", DataPlayer::ShowedSpecialLevel, DataPlayer::IsShowedSpecialLevel},
    {"IsWatchAdsSpecialLevel", DataPlayer::WatchAdsSpecialLevel,
     DataPlayer::IsWatchAdsSpecialLevel},
};

TEST_F(DataPlayerTest, FreshInstallationReadsTheDefaultsAndStoresNothing) {
    for (const BoolSetting& s : kBoolSettings) EXPECT_EQ(s.get(), s.defaultValue) << s.key;
    EXPECT_EQ(DataPlayer::GameLanguage(), Language::English);
    EXPECT_EQ(DataPlayer::CurrentPlayingMap(), 1);
    EXPECT_EQ(DataPlayer::CompletedMapCount(), 0);
    EXPECT_EQ(DataPlayer::NumberOfMap(), 60);
    EXPECT_EQ(DataPlayer::CurrentExhibit(), 0);
    EXPECT_EQ(DataPlayer::GetTextOfCompletedMapCount(), "0/60");
    for (const LevelFlag& f : kLevelFlags)
        for (int n = 1; n <= 60; ++n) EXPECT_FALSE(f.test(n)) << f.prefix << n;
    // Runs after all the getters, so it also proves that reading a default does not write it to
    // the store.
    EXPECT_TRUE(store_->Entries().empty());
}

TEST_F(DataPlayerTest, BooleansAreStoredAsOneOrZeroUnderTheirKeys) {
    for (const BoolSetting& s : kBoolSettings) {
        // True is written before false so that the second write has to replace a stored 1; a
        // setter that merely left the key alone would fail the check for 0.
        s.set(true);
        EXPECT_EQ(Stored(s.key), 1) << s.key;
        EXPECT_TRUE(s.get()) << s.key;
        s.set(false);
        EXPECT_EQ(Stored(s.key), 0) << s.key;
        EXPECT_FALSE(s.get()) << s.key;
    }
    // Each setting was written twice, yet there is one entry per row: no setter writes a second
    // key and no two share one.
    EXPECT_EQ(store_->Entries().size(), std::size(kBoolSettings));
}

// The test for true is equality with 1, not "anything but 0". This holds for settings that default
// to true as well: Sound holding 2 reads false, because the default counts only while the key is
// missing.
TEST_F(DataPlayerTest, BooleansReadTrueOnlyForAStoredOne) {
    for (const BoolSetting& s : kBoolSettings) {
        for (int stored : {2, -1, 100}) {
            Store(s.key, stored);
            EXPECT_FALSE(s.get()) << s.key << " holding " << stored;
        }
    }
    for (const LevelFlag& f : kLevelFlags) {
        Store(std::string(f.prefix) + "5", 2);
        EXPECT_FALSE(f.test(5)) << f.prefix;
    }
}

TEST_F(DataPlayerTest, LevelKeysAreThePrefixAndTheBareLevelNumber) {
    for (const LevelFlag& f : kLevelFlags) {
        const std::string prefix = f.prefix;
        f.mark(1);
        EXPECT_EQ(Stored(prefix + "1"), 1);
        // Level 1 must not touch level 11, whose key begins with the same characters, and numbers
        // are not padded with zeros.
        EXPECT_EQ(Stored(prefix + "11"), std::nullopt);
        EXPECT_EQ(Stored(prefix + "01"), std::nullopt);
        EXPECT_TRUE(f.test(1));
        EXPECT_FALSE(f.test(11));

        f.mark(11);
        EXPECT_EQ(Stored(prefix + "11"), 1);
        EXPECT_TRUE(f.test(11));
        EXPECT_FALSE(f.test(12));

        f.mark(60);
        EXPECT_EQ(Stored(prefix + "60"), 1);
    }
    // Levels 1, 11 and 60 for each of the five prefixes make 15 entries, so no mark wrote an extra
    // key.
    EXPECT_EQ(store_->Entries().size(), 3 * std::size(kLevelFlags));
}

// A mark is a flag and not a tally: the second call stores 1 again rather than 2, and adds no
// entry.
TEST_F(DataPlayerTest, MarkingALevelTwiceLeavesTheSameStoredOne) {
    for (const LevelFlag& f : kLevelFlags) {
        f.mark(7);
        f.mark(7);
        EXPECT_EQ(Stored(std::string(f.prefix) + "7"), 1);
    }
    EXPECT_EQ(store_->Entries().size(), std::size(kLevelFlags));
}

TEST_F(DataPlayerTest, LanguageReadsOneToNineAndEverythingElseAsEnglish) {
    const struct {
        int stored;
        Language expected;
    } cases[] = {
        {0, Language::English},    {1, Language::German},        {2, Language::Japanese},
        {3, Language::Korean},     {4, Language::Portuguese},    {5, Language::Turkish},
        {6, Language::Vietnamese}, {7, Language::Hindi},         {8, Language::Malay},
        {9, Language::Indonesian}, {10, Language::English},      {12, Language::English},
        {-1, Language::English},   {1 << 30, Language::English},
    };
    for (const auto& c : cases) {
        // Written directly to the store, since SetGameLanguage refuses numbers such as 10 or -1
        // and they would never get there.
        Store("Language", c.stored);
        EXPECT_EQ(DataPlayer::GameLanguage(), c.expected) << "stored " << c.stored;
    }
}

// The setter accepts 0 to 9 and ignores the rest. A 3 is stored first so that a refused value can
// be told from one that was replaced by English: after 12, 10 and -1 the store still holds 3. The
// two ends, 9 and 0, are accepted, and 0 is stored as a real entry.
TEST_F(DataPlayerTest, SettingALanguageOutsideTheTenKeepsTheStoredOne) {
    DataPlayer::SetGameLanguage(Language::Korean);
    EXPECT_EQ(Stored("Language"), 3);
    for (int outside : {12, 10, -1}) {
        DataPlayer::SetGameLanguage(outside);
        EXPECT_EQ(Stored("Language"), 3) << "after setting " << outside;
    }
    DataPlayer::SetGameLanguage(9);
    EXPECT_EQ(Stored("Language"), 9);
    DataPlayer::SetGameLanguage(0);
    EXPECT_EQ(Stored("Language"), 0);
    EXPECT_EQ(DataPlayer::GameLanguage(), Language::English);
}

// A refused number does not leave the default behind either; the key stays absent.
TEST_F(DataPlayerTest, SettingAnInvalidLanguageOnAFreshStoreWritesNothing) {
    DataPlayer::SetGameLanguage(12);
    EXPECT_EQ(Stored("Language"), std::nullopt);
}

TEST_F(DataPlayerTest, IntegerSettingsUseTheirKeys) {
    // Level 7 has to be unlocked first, because SetCurrentPlayingMap lowers its argument to the
    // highest unlocked level and would not store the 7 otherwise.
    DataPlayer::UnlockedMap(7);
    DataPlayer::SetCurrentPlayingMap(7);
    DataPlayer::SetCompletedMapCount(12);
    EXPECT_EQ(Stored("PlayingMap"), 7);
    EXPECT_EQ(Stored("CompletedMapCount"), 12);
    EXPECT_EQ(DataPlayer::CurrentPlayingMap(), 7);
    EXPECT_EQ(DataPlayer::CompletedMapCount(), 12);
    EXPECT_EQ(DataPlayer::GetTextOfCompletedMapCount(), "12/60");
    // NumberOfMap has no setter, but it is read from its key.
    Store("NumberOfMap", 30);
    EXPECT_EQ(DataPlayer::NumberOfMap(), 30);
    EXPECT_EQ(DataPlayer::GetTextOfCompletedMapCount(), "12/30");
}

// Multiples of ten are the special levels and show n / 10, so 20 gives 2 and 60 gives 6. Other
// levels show n minus the specials before them: 21 - 2 = 19 and 59 - 5 = 54.
TEST(Get10to9, CountsOrdinaryAndSpecialLevelsApart) {
    const std::pair<int, int> cases[] = {
        {0, 0},   {1, 1},   {9, 9},  {10, 1},   {11, 10},  {19, 18}, {20, 2},
        {21, 19}, {59, 54}, {60, 6}, {100, 10}, {101, 91}, {50, 5},  {51, 46},
    };
    for (auto [input, shown] : cases) EXPECT_EQ(DataPlayer::Get10to9(input), shown) << input;
}

TEST(Get10to9, NumbersOrdinaryLevelsWithoutGaps) {
    int expected = 1;
    for (int n = 1; n <= 60; ++n) {
        if (n % 10 == 0) continue;
        EXPECT_EQ(DataPlayer::Get10to9(n), expected++) << n;
    }
    // Of 60 levels, 6 are multiples of ten and skipped. The other 54 take the numbers 1 to 54,
    // which leaves the counter at 55.
    EXPECT_EQ(expected, 55);
}

// The group is (level - 1) / 10 in whole numbers, so a multiple of ten closes its group: 10 gives
// 0, 11 gives 1 and 60 gives 5.
TEST_F(DataPlayerTest, CurrentExhibitIsTheGroupOfTenOfTheCurrentLevel) {
    const std::pair<int, int> cases[] = {
        {1, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2}, {51, 5}, {60, 5},
    };
    for (auto [level, group] : cases) {
        // Unlocking comes first or the setter would lower the level. The cases rise, so each level
        // is the highest unlocked one when it is set.
        DataPlayer::UnlockedMap(level);
        DataPlayer::SetCurrentPlayingMap(level);
        EXPECT_EQ(DataPlayer::CurrentExhibit(), group) << level;
    }
}

TEST_F(DataPlayerTest, PlayingMapOutsideTheLevelsReadsClampedAndStaysStored) {
    const std::pair<int, int> cases[] = {
        {0, 1}, {-5, 1}, {1, 1}, {60, 60}, {61, 60}, {1000, 60},
    };
    for (auto [stored, read] : cases) {
        Store("PlayingMap", stored);
        EXPECT_EQ(DataPlayer::CurrentPlayingMap(), read) << "stored " << stored;
        EXPECT_EQ(Stored("PlayingMap"), stored) << "a read must not rewrite it";
    }
    Store("PlayingMap", 75);
    // The group is taken from the clamped level: 75 reads as 60, and (60 - 1) / 10 is 5. The raw
    // number would give group 7, which the game does not have.
    EXPECT_EQ(DataPlayer::CurrentExhibit(), 5);
    DataPlayer::UnlockedMap(12);
    DataPlayer::SetCurrentPlayingMap(12);
    EXPECT_EQ(Stored("PlayingMap"), 12);
}

// Play from the menu opens the stored level: whoever writes it, it never
// points past the highest unlocked level.
TEST_F(DataPlayerTest, PlayingMapIsWrittenNoFurtherThanTheHighestUnlockedLevel) {
    const struct {
        int unlockedUpTo, written, stored;
    } cases[] = {{1, 5, 1}, {4, 5, 4}, {5, 5, 5}, {12, 13, 12}, {60, 61, 60}, {3, 0, 1}};
    // All cases share one store and unlocked levels are never locked again, so the rows must keep
    // rising up to 60. The last row can follow because it tests the lower end: a written 0 is
    // stored as 1 however many levels are open.
    for (const auto& c : cases) {
        for (int n = 1; n <= c.unlockedUpTo; ++n) DataPlayer::UnlockedMap(n);
        DataPlayer::SetCurrentPlayingMap(c.written);
        EXPECT_EQ(Stored("PlayingMap"), c.stored) << c.unlockedUpTo << " " << c.written;
    }
    // A gap counts the highest unlocked level: a special level's video was
    // not watched, the level after it is open.
    Store("IsUnlockedMap30", 1);
    DataPlayer::SetCurrentPlayingMap(30);
    EXPECT_EQ(Stored("PlayingMap"), 30);
}

TEST_F(DataPlayerTest, PlayingMapFollowsAStoredNumberOfMap) {
    // The stored level count becomes the upper limit for reading the current level, so 45 reads as
    // 30.
    Store("NumberOfMap", 30);
    Store("PlayingMap", 45);
    EXPECT_EQ(DataPlayer::CurrentPlayingMap(), 30);
    // A nonsensical level count still gives level 1, never an empty range.
    Store("NumberOfMap", 0);
    EXPECT_EQ(DataPlayer::CurrentPlayingMap(), 1);
}

// No stored number may send the game to a level it does not have.
TEST_F(DataPlayerTest, StoredLevelNumbersBeyondTheGamesLevelsReadClamped) {
    // The first three numbers are stored, the last three are what must be read back. The level
    // count is clamped to 1 to 60 first and then limits the other two. In the fourth row -4 levels
    // read as 1, which pulls level 7 down to 1, while the completed count may go down to 0 and so
    // -3 reads as 0.
    const struct {
        int numberOfMap, playingMap, completed;
        int readNumber, readPlaying, readCompleted;
    } cases[] = {
        {1000, 500, 1000, 60, 60, 60},
        {61, 61, 61, 60, 60, 60},
        {INT32_MAX, INT32_MAX, INT32_MAX, 60, 60, 60},
        {-4, 7, -3, 1, 1, 0},
        {30, 45, 40, 30, 30, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.numberOfMap) + " levels, playing " +
                     std::to_string(c.playingMap));
        Store("NumberOfMap", c.numberOfMap);
        Store("PlayingMap", c.playingMap);
        Store("CompletedMapCount", c.completed);
        EXPECT_EQ(DataPlayer::NumberOfMap(), c.readNumber);
        EXPECT_EQ(DataPlayer::CurrentPlayingMap(), c.readPlaying);
        EXPECT_EQ(DataPlayer::CompletedMapCount(), c.readCompleted);
        // The text is made from the clamped numbers too, so the last row shows 30/30 and not
        // 40/30.
        EXPECT_EQ(DataPlayer::GetTextOfCompletedMapCount(),
                  std::to_string(c.readCompleted) + "/" + std::to_string(c.readNumber));
        EXPECT_EQ(Stored("NumberOfMap"), c.numberOfMap) << "a read must not rewrite it";
    }
}

TEST_F(DataPlayerTest, EverythingSurvivesClosingAndReopening) {
    // Each setting gets the opposite of its default, since a value lost on closing would read as
    // the default and go unnoticed otherwise.
    for (const BoolSetting& s : kBoolSettings) s.set(!s.defaultValue);
    DataPlayer::SetGameLanguage(Language::Vietnamese);
    DataPlayer::UnlockedMap(23);
    DataPlayer::SetCurrentPlayingMap(23);
    DataPlayer::SetCompletedMapCount(19);
    for (const LevelFlag& f : kLevelFlags) f.mark(22);
    const auto before = store_->Entries();

    Reopen();

    // Comparing all entries catches a key that was added, dropped or changed by reopening,
    // including ones the getters below do not read.
    EXPECT_EQ(store_->Entries(), before);
    for (const BoolSetting& s : kBoolSettings) EXPECT_EQ(s.get(), !s.defaultValue) << s.key;
    EXPECT_EQ(DataPlayer::GameLanguage(), Language::Vietnamese);
    EXPECT_EQ(DataPlayer::CurrentPlayingMap(), 23);
    EXPECT_EQ(DataPlayer::CompletedMapCount(), 19);
    EXPECT_EQ(DataPlayer::GetTextOfCompletedMapCount(), "19/60");
    for (const LevelFlag& f : kLevelFlags) {
        EXPECT_TRUE(f.test(22)) << f.prefix;
        // Level 21 was never marked, so it shows that the reloaded flags still belong to single
        // levels.
        EXPECT_FALSE(f.test(21)) << f.prefix;
    }
}

}  // namespace
