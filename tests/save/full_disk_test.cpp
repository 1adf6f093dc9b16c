// A disk that fills up mid-run: every value the game sets stays readable,
// the writes that failed are saved once there is room again (at the next
// write, or when the store closes), and nothing is half written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "faulty_disk.h"
#include "save/data_player.h"
#include "save/fallback_store.h"
#include "save/progress_store.h"
#include "save/sqlite_key_value_store.h"
#include "save_test_support.h"

using save::DataPlayer;
using save::SqliteKeyValueStore;
using save_test::FaultyDisk;
using save_test::QueryColumn;
using save_test::TempDir;

namespace {

// Asks the database at path itself, not the store, so it shows what was really saved and not what
// the store remembers. It gives one string for each matching row: {"4"} for a saved 4, nothing for
// an absent key. The key goes into the SQL text as it is, so it must hold no single quote.
std::vector<std::string> OnDisk(const std::string& path, const std::string& key) {
    return QueryColumn(path, "SELECT value FROM kv WHERE key = '" + key + "'");
}
// What OnDisk gives when the key has no row; not the same as {"0"}, a saved zero.
const std::vector<std::string> kMissing;

int ErrorCount() {
    int n = 0;
    // The comparison counts as 0 or 1, so n grows only on error lines.
    for (const auto& line : engine::Log::Lines()) n += line.level == engine::LogLine::Level::Error;
    return n;
}

// The order of the members matters. They are made from top to bottom and destroyed in reverse, so
// the store opens inside an existing folder with the faulty disk already in place, and it is gone
// before the disk is, as FaultyDisk demands.
class FullDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::Clear();
        // Opened while there is still room, so each test starts from a working database and fills
        // the disk itself.
        auto opened = SqliteKeyValueStore::Open(path);
        ASSERT_TRUE(opened.store) << opened.reason;
        store = std::move(opened.store);
    }
    void TearDown() override {
        // Closing can log too, when values are lost, so the log is cleared only after it.
        store.reset();
        engine::Log::Clear();
    }
    TempDir dir;
    const std::string path = dir.File("progress.db");
    FaultyDisk disk;  // made before the store, so the store writes through it
    std::unique_ptr<SqliteKeyValueStore> store;
};

TEST_F(FullDisk, AFailedWriteReadsBackAndIsSavedWithTheNextOne) {
    ASSERT_TRUE(store->SetInt("PlayingMap", 3));
    disk.SetFull(true);
    // False means not saved, not refused: the value is taken all the same, as the reads below
    // show.
    EXPECT_FALSE(store->SetInt("PlayingMap", 4));
    EXPECT_FALSE(store->SetInt("IsUnlockedMap5", 1));
    EXPECT_EQ(store->GetInt("PlayingMap", 1), 4);
    EXPECT_EQ(store->GetInt("IsUnlockedMap5", 0), 1);
    EXPECT_TRUE(store->HasKey("IsUnlockedMap5"));
    using Entries = std::vector<std::pair<std::string, std::int32_t>>;
    // The unsaved values are laid over the file's rows: PlayingMap appears once, with 4 and not
    // the file's 3, and the entries are sorted by key.
    EXPECT_EQ(store->Entries(), (Entries{{"IsUnlockedMap5", 1}, {"PlayingMap", 4}}));
    EXPECT_TRUE(store->CannotSave());
    EXPECT_EQ(OnDisk(path, "PlayingMap"), std::vector<std::string>{"3"});
    EXPECT_EQ(OnDisk(path, "IsUnlockedMap5"), kMissing);
    // One error for each write that failed, in the order they were made, so the first line is
    // about PlayingMap.
    ASSERT_EQ(ErrorCount(), 2);
    EXPECT_NE(engine::Log::Lines()[0].text.find("could not save PlayingMap = 4"), std::string::npos)
        << engine::Log::Lines()[0].text;

    disk.SetFull(false);
    // Sound has nothing to do with the two failed keys, yet saving it must carry them along: one
    // write, three rows up to date.
    EXPECT_TRUE(store->SetInt("Sound", 0));
    EXPECT_FALSE(store->CannotSave());
    EXPECT_EQ(OnDisk(path, "PlayingMap"), std::vector<std::string>{"4"});
    EXPECT_EQ(OnDisk(path, "IsUnlockedMap5"), std::vector<std::string>{"1"});
    EXPECT_EQ(OnDisk(path, "Sound"), std::vector<std::string>{"0"});
    EXPECT_EQ(store->IntegrityProblem(), "");
}

// The row is still in the file while the store must answer that the key is gone. A pending removal
// therefore has to be remembered like a pending value; merely forgetting the key would let the old
// 3 show through again.
TEST_F(FullDisk, ARemovalThatFailedIsSavedWithTheNextWrite) {
    ASSERT_TRUE(store->SetInt("MadePuzzle1Seed", 3));
    disk.SetFull(true);
    EXPECT_FALSE(store->RemoveKey("MadePuzzle1Seed"));
    EXPECT_FALSE(store->HasKey("MadePuzzle1Seed"));
    EXPECT_TRUE(store->CannotSave());
    EXPECT_EQ(OnDisk(path, "MadePuzzle1Seed"), std::vector<std::string>{"3"});
    ASSERT_EQ(ErrorCount(), 1);
    EXPECT_NE(engine::Log::Lines()[0].text.find("could not save the removal of MadePuzzle1Seed"),
              std::string::npos)
        << engine::Log::Lines()[0].text;
    disk.SetFull(false);
    // This write mentions only Sound; the row for the seed goes because the pending removal is
    // saved with it.
    EXPECT_TRUE(store->SetInt("Sound", 0));
    EXPECT_EQ(OnDisk(path, "MadePuzzle1Seed"), kMissing);
}

// No write follows once there is room, so only the closing of the store can save the 6. The reset
// in TearDown then finds an empty pointer and does nothing.
TEST_F(FullDisk, WhatCouldNotBeSavedIsSavedWhenTheStoreCloses) {
    disk.SetFull(true);
    EXPECT_FALSE(store->SetInt("CompletedMapCount", 6));
    disk.SetFull(false);
    store.reset();
    EXPECT_EQ(OnDisk(path, "CompletedMapCount"), std::vector<std::string>{"6"});
}

TEST_F(FullDisk, ClosingWhileStillFullSaysTheValuesAreLost) {
    disk.SetFull(true);
    EXPECT_FALSE(store->SetInt("CompletedMapCount", 6));
    // Drops the error of the failed SetInt, so that what is searched below was logged by the
    // closing alone.
    engine::Log::Clear();
    store.reset();
    bool said = false;
    for (const auto& line : engine::Log::Lines())
        said |=
            line.text.find("1 values that could not be saved; they are lost") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(FullDisk, ABatchIsSavedWholeOrNotAtAll) {
    const char* keys[] = {"IsUnlockedMap7", "IsCompletedMap6", "CompletedMapCount", "PlayingMap"};
    store->BeginBatch();
    // Inside a batch SetInt answers true although nothing is on disk yet; a failure can show only
    // at the commit.
    for (const char* key : keys) EXPECT_TRUE(store->SetInt(key, 6));
    EXPECT_FALSE(store->CannotSave()) << "an open batch is not a failure";
    disk.SetFull(true);
    // The commit is the first attempt to write the batch. When it fails, all four keys must still
    // read as 6 from the store while none of them is in the file.
    EXPECT_FALSE(store->CommitBatch());
    EXPECT_TRUE(store->CannotSave());
    for (const char* key : keys) {
        EXPECT_EQ(store->GetInt(key, 0), 6) << key;
        EXPECT_EQ(OnDisk(path, key), kMissing) << key;
    }
    disk.SetFull(false);
    // Flush tries the pending values again without a new write, and all four arrive.
    EXPECT_TRUE(store->Flush());
    for (const char* key : keys) EXPECT_EQ(OnDisk(path, key), std::vector<std::string>{"6"});
}

TEST_F(FullDisk, ABatchIsSyncedOnce) {
    // The first save after opening also restarts the journal; from the
    // second on, each save syncs the same.
    ASSERT_TRUE(store->SetInt("PlayingMap", 1));
    // Taken after the first save, so its extra journal work stays out of the comparison.
    const int before = disk.Syncs();
    ASSERT_TRUE(store->SetInt("PlayingMap", 2));
    const int oneWrite = disk.Syncs() - before;
    // Without this, a disk that counted no syncs would pass the comparison below as 0 == 2 * 0.
    ASSERT_GE(oneWrite, 1);
    {
        // The batch object commits when its scope ends, so the closing brace has to come before
        // the syncs are counted.
        engine::KeyValueBatch batch(*store);
        for (int n = 1; n <= 7; ++n) store->SetInt("IsUnlockedMap" + std::to_string(n), 1);
    }
    // The span since before covers the single write and the batch, hence twice oneWrite. Seven
    // writes saved one by one would make it eight times.
    EXPECT_EQ(disk.Syncs() - before, 2 * oneWrite) << "seven writes in a batch, synced as one";
    // Seven IsUnlockedMap rows and the one for PlayingMap.
    EXPECT_EQ(QueryColumn(path, "SELECT count(*) FROM kv"), std::vector<std::string>{"8"});
}

TEST_F(FullDisk, BatchesNestAndTheOutermostSaves) {
    store->BeginBatch();
    store->SetInt("ShowedLevel10", 1);
    store->BeginBatch();
    store->SetInt("IsWatchAdsSpecialLevel10", 1);
    // The inner commit also answers true, though it only closes its own level; the rows appear
    // after the second one.
    EXPECT_TRUE(store->CommitBatch());
    EXPECT_EQ(OnDisk(path, "ShowedLevel10"), kMissing) << "the inner commit saves nothing yet";
    EXPECT_TRUE(store->CommitBatch());
    EXPECT_EQ(OnDisk(path, "ShowedLevel10"), std::vector<std::string>{"1"});
    EXPECT_EQ(OnDisk(path, "IsWatchAdsSpecialLevel10"), std::vector<std::string>{"1"});
}

// The player's view: levels won while the disk is full still count, unlock
// the next level and survive once there is room again.
TEST(FullDiskProgress, LevelsWonOnAFullDiskCountAndAreKept) {
    engine::Log::Clear();
    TempDir dir;
    // Declared outside the block, so it outlives the store opened inside, and the store opened
    // later in the test is destroyed before it too.
    FaultyDisk disk;
    {
        auto store = save::OpenProgressStore(dir.path());
        save_test::InstalledPrefs installed(*store);
        // Wins a level as one batch. The count is read back and raised by one, so it can reach 6
        // only if a count that was never saved still reads correctly: after three saved wins,
        // win(4) must read 3 and set 4.
        auto win = [](int n) {
            const DataPlayer::Batch batch;
            DataPlayer::UnlockedMap(n + 1);
            DataPlayer::CompletedMap(n);
            DataPlayer::SetCompletedMapCount(DataPlayer::CompletedMapCount() + 1);
            DataPlayer::SetCurrentPlayingMap(n + 1);
        };
        for (int n = 1; n <= 3; ++n) win(n);
        disk.SetFull(true);
        for (int n = 4; n <= 6; ++n) {
            win(n);
            EXPECT_TRUE(DataPlayer::IsUnlockedMap(n + 1)) << n;
        }
        EXPECT_EQ(DataPlayer::CompletedMapCount(), 6);
        EXPECT_EQ(DataPlayer::CurrentPlayingMap(), 7);
        EXPECT_TRUE(store->CannotSave());
        // Nothing is written after this, so levels 4 to 6 reach the file only through the closing
        // of the store at the end of the block.
        disk.SetFull(false);
    }
    // A second opening has only the file to read from, which proves the values were saved and not
    // just remembered.
    auto store = save::OpenProgressStore(dir.path());
    save_test::InstalledPrefs installed(*store);
    EXPECT_EQ(DataPlayer::CompletedMapCount(), 6);
    EXPECT_EQ(DataPlayer::CurrentPlayingMap(), 7);
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(DataPlayer::IsCompletedMap(n)) << n;
    engine::Log::Clear();
}

// Full from the start: no database can be made, the run plays on in memory
// and saves what it set as soon as there is room.
TEST(FullDiskAtStart, TheRunsValuesAreSavedOnceThereIsRoom) {
    // The two ways out of a full disk: a later write that finds room, or none at all, so that
    // closing the store has to do the saving.
    for (const bool atExit : {false, true}) {
        SCOPED_TRACE(atExit ? "room at the end" : "room mid-run");
        engine::Log::Clear();
        TempDir dir;
        FaultyDisk disk;
        disk.SetFull(true);
        {
            auto store = save::OpenProgressStore(dir.path());
            ASSERT_TRUE(store);
            // With no room for a database, the store handed out must be some other kind than the
            // SQLite one.
            EXPECT_EQ(dynamic_cast<SqliteKeyValueStore*>(store.get()), nullptr);
            EXPECT_TRUE(store->CannotSave());
            save_test::InstalledPrefs installed(*store);
            {
                const DataPlayer::Batch batch;
                DataPlayer::CompletedMap(1);
                DataPlayer::SetCompletedMapCount(1);
            }
            DataPlayer::UnlockedMap(2);
            DataPlayer::SetCurrentPlayingMap(2);
            store->SetInt("MadePuzzle1Seed", 4);
            store->RemoveKey("MadePuzzle1Seed");  // removed in the same run: never saved
            EXPECT_EQ(DataPlayer::CurrentPlayingMap(), 2);
            disk.SetFull(false);
            if (!atExit) {
                DataPlayer::SetSound(false);  // the next write finds room
                EXPECT_FALSE(store->CannotSave());
                EXPECT_EQ(OnDisk(dir.File("progress.db"), "PlayingMap"),
                          std::vector<std::string>{"2"});
            }
        }
        // The store is closed here in both runs, so the same rows are expected whichever way they
        // were saved.
        const std::string path = dir.File("progress.db");
        EXPECT_EQ(OnDisk(path, "PlayingMap"), std::vector<std::string>{"2"});
        EXPECT_EQ(OnDisk(path, "IsCompletedMap1"), std::vector<std::string>{"1"});
        EXPECT_EQ(OnDisk(path, "CompletedMapCount"), std::vector<std::string>{"1"});
        // Sound was set only in the mid-run case, so it must be absent in the other and not
        // written with a default.
        EXPECT_EQ(OnDisk(path, "Sound"), atExit ? kMissing : std::vector<std::string>{"0"});
        EXPECT_EQ(OnDisk(path, "MadePuzzle1Seed"), kMissing);
    }
    engine::Log::Clear();
}

// A key on the file removed while the file could not be opened for writing
// is removed from the file once it opens.
TEST(FallbackStoreRemoval, AKeyRemovedWhileTheFileWasShutIsRemovedFromItOnceItOpens) {
    engine::Log::Clear();
    TempDir dir;
    const std::string path = dir.File("progress.db");
    {
        auto opened = SqliteKeyValueStore::Open(path);
        ASSERT_TRUE(opened.store) << opened.reason;
        opened.store->SetInt("MadePuzzle1Seed", 4);
        opened.store->SetInt("PlayingMap", 3);
    }
    // The opener below captures this by reference, so setting it to true later lets the next
    // attempt succeed.
    bool canOpen = false;
    {
        save::FallbackStore store([&]() -> std::unique_ptr<SqliteKeyValueStore> {
            return canOpen ? SqliteKeyValueStore::Open(path).store : nullptr;
        });
        // Gives the fallback store the values the file holds, as if they had been read from it
        // earlier.
        store.Load("MadePuzzle1Seed", 4);
        store.Load("PlayingMap", 3);
        EXPECT_FALSE(store.RemoveKey("MadePuzzle1Seed"));  // not saved yet
        EXPECT_FALSE(store.HasKey("MadePuzzle1Seed"));
        EXPECT_EQ(OnDisk(path, "MadePuzzle1Seed"), std::vector<std::string>{"4"});
        canOpen = true;
        // True is possible only if the opener was asked again and gave a store this time.
        EXPECT_TRUE(store.SetInt("Sound", 0));  // the file opens and takes this run's changes
        EXPECT_TRUE(store.onDisk());
    }
    // Checked after the fallback store is closed. The key this run did not touch, PlayingMap, must
    // keep its 3.
    EXPECT_EQ(OnDisk(path, "MadePuzzle1Seed"), kMissing);
    EXPECT_EQ(OnDisk(path, "PlayingMap"), std::vector<std::string>{"3"});
    engine::Log::Clear();
}

}  // namespace
