// Saves that used to lose progress: a file unreadable at start, a damaged
// header byte, a newer version's extra table, a damaged journal, two games
// winning at once, a data folder too deep for SQLite. Each keeps every level
// that can still be read, and the player is told once what was found.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/log.h"
#include "save/data_player.h"
#include "save/fallback_store.h"
#include "save/progress_store.h"
#include "save/sqlite_key_value_store.h"
#include "save/wal_check.h"
#include "save_test_support.h"

using save::SqliteKeyValueStore;
using save_test::FileNames;
using save_test::QueryColumn;
using save_test::ReadFile;
using save_test::TempDir;
using save_test::WriteFile;

namespace {

size_t ErrorCount() {
    size_t n = 0;
    for (const auto& line : engine::Log::Lines()) n += line.level == engine::LogLine::Level::Error;
    return n;
}

bool HasFileContaining(const TempDir& dir, const std::string& part) {
    for (const auto& name : FileNames(dir.path()))
        if (name.find(part) != std::string::npos) return true;
    return false;
}

// A player five levels in: won 1-5, playing 6. Closed, so all of it is in
// the main file.
void WriteFiveWins(const std::string& path) {
    auto opened = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(opened.store);
    engine::KeyValueBatch batch(*opened.store);
    for (int n = 1; n <= 5; ++n) {
        opened.store->SetInt("IsCompletedMap" + std::to_string(n), 1);
        opened.store->SetInt("IsUnlockedMap" + std::to_string(n + 1), 1);
    }
    opened.store->SetInt("CompletedMapCount", 5);
    opened.store->SetInt("PlayingMap", 6);
}

void Exec(const std::string& path, const char* sql, bool keepJournal = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    if (keepJournal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// How the game's level-complete step counts a first win: the count is read,
// then written with the flag in one batch.
void WinLevel(engine::KeyValueStore& store, int level) {
    engine::KeyValueBatch batch(store);
    const std::string key = "IsCompletedMap" + std::to_string(level);
    if (store.GetInt(key, 0) == 1) return;
    store.SetInt(key, 1);
    store.SetInt("CompletedMapCount", store.GetInt("CompletedMapCount", 0) + 1);
}

class DamagedSave : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::Clear(); }
    void TearDown() override { engine::Log::Clear(); }
};

// The file is unreadable at start (mode 000), so the run plays from zero in
// memory; once the file is readable again, its progress is merged with the
// run's, never written over. Run as a player without root, for whom the
// mode counts; the exit code is the first check that failed.
int UnreadableSaveChild(const std::string& dataDir, const std::string& path) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 100;
    auto store = save::OpenProgressStore(dataDir);
    if (!store || !store->CannotSave()) return 1;
    save_test::InstalledPrefs installed(*store);
    if (save::DataPlayer::CompletedMapCount() != 0) return 2;  // the run starts from nothing
    WinLevel(*store, 1);
    WinLevel(*store, 7);
    store->SetInt("PlayingMap", 2);
    store->SetInt("Language", 3);
    if (save::DataPlayer::CompletedMapCount() != 2) return 3;
    if (chmod(path.c_str(), 0600) != 0) return 4;  // readable again
    store->SetInt("IsUnlockedMap2", 1);            // the next save reaches the file
    if (store->CannotSave()) return 5;
    return 0;
}

TEST_F(DamagedSave, AnUnreadableSaveIsMergedWithNeverOverwritten) {
    TempDir dir;
    const std::string path = dir.File("progress.db");
    WriteFiveWins(path);
    Exec(path, "INSERT INTO kv VALUES('Language', 1)");
    ASSERT_EQ(chown(dir.path().c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(path.c_str(), 0), 0);

    const pid_t child = fork();
    if (child == 0) {
        engine::Log::Clear();
        _exit(UnreadableSaveChild(dir.path(), path));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "cannot give up root here";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "failed check " << WEXITSTATUS(status);

    auto value = [&](const char* key) {
        return QueryColumn(path, std::string("SELECT value FROM kv WHERE key = '") + key + "'");
    };
    EXPECT_EQ(value("PlayingMap"), std::vector<std::string>{"6"}) << "the further level is kept";
    EXPECT_EQ(value("CompletedMapCount"), std::vector<std::string>{"6"}) << "levels 1-5 and 7";
    EXPECT_EQ(value("IsCompletedMap7"), std::vector<std::string>{"1"}) << "this run's win is kept";
    EXPECT_EQ(value("IsCompletedMap5"), std::vector<std::string>{"1"});
    EXPECT_EQ(value("Language"), std::vector<std::string>{"1"}) << "the file's choice stays";
}

TEST(MergedValue, KeepsTheFurtherProgressAndTheFilesChoices) {
    EXPECT_EQ(save::MergedValue("PlayingMap", 6, 2), 6);
    EXPECT_EQ(save::MergedValue("PlayingMap", 2, 6), 6);
    EXPECT_EQ(save::MergedValue("CompletedMapCount", 5, 1), 5);
    EXPECT_EQ(save::MergedValue("IsCompletedMap3", 0, 1), 1);
    EXPECT_EQ(save::MergedValue("Language", 1, 3), 1);
    EXPECT_EQ(save::MergedValue("Sound", 0, 1), 0);
}

// One kind of damage each, to a sound file of the five wins (and a journal
// holding a sixth): what is kept, and what the player is told.
TEST_F(DamagedSave, EachKindOfDamageKeepsWhatStillReads) {
    const struct {
        const char* what;
        std::function<void(const std::string& path)> damage;
        int wonAfter;  // IsCompletedMap keys that read after the damage
        engine::StoreWarning told;
        bool movedAside;
    } cases[] = {
        {"the incremental-vacuum byte of the header (offset 67)",
         [](const std::string& path) {
             std::string bytes = ReadFile(path);
             bytes[67] = 1;
             WriteFile(path, bytes);
         },
         5, engine::StoreWarning::ProgressRecovered, true},
        {"the free-page count of the header (offset 39)",
         [](const std::string& path) {
             std::string bytes = ReadFile(path);
             bytes[39] = 9;
             WriteFile(path, bytes);
         },
         5, engine::StoreWarning::ProgressRecovered, true},
        {"the page size of the header (offset 16)",
         [](const std::string& path) {
             std::string bytes = ReadFile(path);
             bytes[16] = 0x33;
             WriteFile(path, bytes);
         },
         0, engine::StoreWarning::ProgressNotRecovered, true},
        {"a torn second page (the table's)",
         [](const std::string& path) {
             std::string bytes = ReadFile(path);
             for (size_t i = 4096 + 100; i < 8192 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5a);
             WriteFile(path, bytes);
         },
         0, engine::StoreWarning::ProgressNotRecovered, true},
        {"a journal cut short inside its last frame",
         [](const std::string& path) {
             Exec(path, "INSERT INTO kv VALUES('IsCompletedMap6', 1)", true);
             const auto size = std::filesystem::file_size(path + "-wal");
             std::filesystem::resize_file(path + "-wal", size - 100);
         },
         5, engine::StoreWarning::RecentProgressUnreadable, false},
        {"a journal whose header is damaged",
         [](const std::string& path) {
             Exec(path, "INSERT INTO kv VALUES('IsCompletedMap6', 1)", true);
             std::string bytes = ReadFile(path + "-wal");
             bytes[20] ^= 0x40;  // a salt
             WriteFile(path + "-wal", bytes);
         },
         5, engine::StoreWarning::RecentProgressUnreadable, false},
        {"a journal with one damaged frame before a sound one",
         [](const std::string& path) {
             Exec(path, "INSERT INTO kv VALUES('IsCompletedMap6', 1)", true);
             Exec(path, "INSERT INTO kv VALUES('IsCompletedMap7', 1)", true);
             std::string bytes = ReadFile(path + "-wal");
             bytes[32 + 24 + 200] ^= 0x01;  // inside the first frame's page
             WriteFile(path + "-wal", bytes);
         },
         5, engine::StoreWarning::RecentProgressUnreadable, false},
        {"a sound journal",
         [](const std::string& path) {
             Exec(path, "INSERT INTO kv VALUES('IsCompletedMap6', 1)", true);
         },
         6, engine::StoreWarning::None, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::Clear();
        TempDir dir;
        const std::string path = dir.File("progress.db");
        WriteFiveWins(path);
        c.damage(path);

        auto store = save::OpenProgressStore(dir.path());
        ASSERT_TRUE(store);
        EXPECT_NE(dynamic_cast<SqliteKeyValueStore*>(store.get()), nullptr) << "plays on the file";
        int won = 0;
        for (const auto& [key, value] : store->Entries())
            won += key.rfind("IsCompletedMap", 0) == 0 && value == 1;
        EXPECT_EQ(won, c.wonAfter);
        EXPECT_EQ(store->startWarning(), c.told);
        EXPECT_EQ(HasFileContaining(dir, ".corrupt-"), c.movedAside);
        EXPECT_EQ(ErrorCount(), c.told == engine::StoreWarning::None ? 0u : 1u);
        if (c.told == engine::StoreWarning::RecentProgressUnreadable) {
            EXPECT_TRUE(HasFileContaining(dir, "progress.db-wal.damaged-"))
                << "the journal's bytes are kept";
            for (const auto& name : FileNames(dir.path())) {
                struct stat st {};
                ASSERT_EQ(stat(dir.File(name).c_str(), &st), 0);
                if (name.find(".damaged-") != std::string::npos) {
                    EXPECT_EQ(st.st_mode & 077, 0u) << name;
                }
            }
        }
        if (c.wonAfter == 5) {
            save_test::InstalledPrefs installed(*store);
            EXPECT_EQ(save::DataPlayer::CompletedMapCount(), 5);
            EXPECT_EQ(save::DataPlayer::CurrentPlayingMap(), 6);
        }
    }
}

// A later version may add a table, a column, an index or a schema version:
// the file is kept, read and written as it is.
TEST_F(DamagedSave, ANewerSavesAdditionsAreKept) {
    const char* additions[] = {
        "CREATE TABLE achievements(name TEXT PRIMARY KEY, earned INTEGER)",
        "CREATE TABLE achievements(name TEXT); CREATE TABLE stats(k TEXT, v REAL)",
        "CREATE INDEX kv_by_value ON kv(value)",
        "PRAGMA user_version = 99",
    };
    for (const char* addition : additions) {
        SCOPED_TRACE(addition);
        engine::Log::Clear();
        TempDir dir;
        const std::string path = dir.File("progress.db");
        WriteFiveWins(path);
        Exec(path, addition);

        auto store = save::OpenProgressStore(dir.path());
        ASSERT_NE(dynamic_cast<SqliteKeyValueStore*>(store.get()), nullptr);
        EXPECT_FALSE(HasFileContaining(dir, ".corrupt-"));
        EXPECT_EQ(ErrorCount(), 0u);
        EXPECT_EQ(store->GetInt("CompletedMapCount", 0), 5);
        EXPECT_TRUE(store->SetInt("PlayingMap", 7));
        EXPECT_EQ(store->startWarning(), engine::StoreWarning::None);
        store.reset();
        EXPECT_EQ(QueryColumn(path, "SELECT value FROM kv WHERE key = 'PlayingMap'"),
                  std::vector<std::string>{"7"});
    }
}

// Each save reaches the main file at once: a journal lost after it costs
// nothing.
TEST_F(DamagedSave, EachSaveIsFoldedIntoTheMainFile) {
    TempDir dir;
    const std::string path = dir.File("progress.db");
    auto opened = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(opened.store);
    for (int n = 1; n <= 9; ++n) {
        WinLevel(*opened.store, n);
        // The main file alone, as if its journal were gone.
        const std::string uri = "file:" + path + "?immutable=1";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = 'CompletedMapCount'", -1,
                                     &stmt, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(stmt, 0), n);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
}

// Two games on one folder, each reading the count before the other's save
// lands: the count is settled under the write lock, so it never falls
// below the levels won.
TEST_F(DamagedSave, TwoGamesWinningAtOnceLoseNoCount) {
    TempDir dir;
    const std::string path = dir.File("progress.db");
    auto a = SqliteKeyValueStore::Open(path);
    auto b = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(a.store && b.store);
    for (int round = 0; round < 5; ++round) {
        const int levelA = 2 * round + 1, levelB = 2 * round + 2;
        a.store->BeginBatch();
        b.store->BeginBatch();
        // Both read the same count before either commits.
        const int countA = a.store->GetInt("CompletedMapCount", 0);
        const int countB = b.store->GetInt("CompletedMapCount", 0);
        a.store->SetInt("IsCompletedMap" + std::to_string(levelA), 1);
        a.store->SetInt("CompletedMapCount", countA + 1);
        b.store->SetInt("IsCompletedMap" + std::to_string(levelB), 1);
        b.store->SetInt("CompletedMapCount", countB + 1);
        ASSERT_TRUE(a.store->CommitBatch());
        ASSERT_TRUE(b.store->CommitBatch());
    }
    EXPECT_EQ(QueryColumn(path, "SELECT count(*) FROM kv WHERE key GLOB 'IsCompletedMap*'"),
              std::vector<std::string>{"10"});
    EXPECT_EQ(QueryColumn(path, "SELECT value FROM kv WHERE key = 'CompletedMapCount'"),
              std::vector<std::string>{"10"});
    EXPECT_EQ(a.store->GetInt("CompletedMapCount", 0), 10);
}

TEST_F(DamagedSave, ADataFolderTooDeepForSqliteSaysWhyInOneLine) {
    TempDir dir;
    std::string deep = dir.path();
    while (deep.size() < 500) deep += "/" + std::string(60, 'd');
    auto store = save::OpenProgressStore(deep);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->SetInt("PlayingMap", 2) == false || store->CannotSave());
    ASSERT_EQ(ErrorCount(), 1u);
    const std::string line = engine::Log::Lines().front().text;
    EXPECT_NE(line.find("characters long"), std::string::npos) << line;
    EXPECT_NE(line.find("504"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << "one line";
}

// New folders and files are the player's alone.
TEST_F(DamagedSave, TheSaveFolderAndFilesAreThePlayersAlone) {
    TempDir dir;
    const mode_t old = umask(077);
    const std::string data = dir.File("share/crease");
    {
        auto store = save::OpenProgressStore(data);
        ASSERT_TRUE(store->SetInt("PlayingMap", 3));
        struct stat st {};
        ASSERT_EQ(stat(data.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        ASSERT_EQ(stat(dir.File("share").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        for (const auto& name : FileNames(data)) {
            ASSERT_EQ(stat((data + "/" + name).c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 077, 0u) << name;
        }
    }
    // A folder an earlier version left open is closed to others.
    ASSERT_EQ(chmod(data.c_str(), 0755), 0);
    { auto store = save::OpenProgressStore(data); }
    struct stat st {};
    ASSERT_EQ(stat(data.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    umask(old);
}

// A FIFO where the save should be never blocks the start.
TEST_F(DamagedSave, AFifoNamedLikeTheSaveIsRefusedWithoutBlocking) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("progress.db").c_str(), 0600), 0);
    auto store = save::OpenProgressStore(dir.path());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->CannotSave());
    EXPECT_EQ(save::WalDamage(dir.File("progress.db")), dir.File("progress.db") + " is not a regular file");
}

}  // namespace
