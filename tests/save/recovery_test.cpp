// Damaged files and unwritable directories: the game plays on, nothing is
// deleted, and the log says what happened exactly once.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>

#include "engine/log.h"
#include "save/data_player.h"
#include "save/progress_store.h"
#include "save/sqlite_key_value_store.h"
#include "save_test_support.h"

using save::SqliteKeyValueStore;
using save_test::FileNames;
using save_test::ReadFile;
using save_test::TempDir;
using save_test::WriteFile;

namespace {

std::vector<engine::LogLine> ErrorLines() {
    std::vector<engine::LogLine> errors;
    for (const auto& line : engine::Log::Lines())
        if (line.level == engine::LogLine::Level::Error) errors.push_back(line);
    return errors;
}

// The one moved-aside file in `dir`, checked against the expected name.
std::string AsideFile(const TempDir& dir) {
    const std::regex name(R"(progress\.db\.corrupt-\d{8}T\d{6}Z)");
    std::string found;
    for (const auto& file : FileNames(dir.path()))
        if (std::regex_match(file, name)) {
            EXPECT_TRUE(found.empty()) << "two aside files";
            found = dir.File(file);
        }
    return found;
}

// The store opened over a damaged file is a fresh, working database.
void ExpectFreshWorkingDatabase(const TempDir& dir, engine::KeyValueStore& store) {
    ASSERT_NE(dynamic_cast<SqliteKeyValueStore*>(&store), nullptr) << "not the on-disk store";
    EXPECT_TRUE(store.Entries().empty());
    save_test::InstalledPrefs installed(store);
    EXPECT_EQ(save::DataPlayer::CurrentPlayingMap(), 1);
    EXPECT_TRUE(save::DataPlayer::Sound());
    save::DataPlayer::UnlockedMap(2);
    EXPECT_EQ(save_test::QueryColumn(dir.File("progress.db"),
                                     "SELECT value FROM kv WHERE key = 'IsUnlockedMap2'"),
              std::vector<std::string>{"1"});
}

// A sound progress file of many pages, closed (so its journal is folded in).
void WriteLargeDatabase(const std::string& path) {
    { ASSERT_TRUE(SqliteKeyValueStore::Open(path).store); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const char* fill =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO kv SELECT 'IsWatchAdsSpecialLevel' || i, i FROM n";
    EXPECT_EQ(sqlite3_exec(db, fill, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_FALSE(std::filesystem::exists(path + "-wal"));
    ASSERT_GT(std::filesystem::file_size(path), 40000u);
}

class Recovery : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::Clear(); }
    void TearDown() override { engine::Log::Clear(); }
};

TEST_F(Recovery, AGarbageFileIsMovedAsideWithItsJournalAndAFreshStoreStarts) {
    TempDir dir;
    const std::string garbage(5000, 'x');
    WriteFile(dir.File("progress.db"), "not a database at all\n" + garbage);
    WriteFile(dir.File("progress.db-wal"), "stray journal");

    auto store = save::OpenProgressStore(dir.path());
    ASSERT_TRUE(store);

    const std::string aside = AsideFile(dir);
    ASSERT_FALSE(aside.empty()) << "no progress.db.corrupt-<time> in the directory";
    EXPECT_EQ(ReadFile(aside), "not a database at all\n" + garbage) << "kept byte for byte";
    EXPECT_EQ(ReadFile(aside + "-wal"), "stray journal");
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("moved it to " + aside), std::string::npos) << errors[0].text;
    ExpectFreshWorkingDatabase(dir, *store);
}

TEST_F(Recovery, ATruncatedDatabaseIsMovedAsideAndAFreshStoreStarts) {
    for (double fraction : {0.5, 0.25, 0.9, 0.01}) {
        SCOPED_TRACE("kept " + std::to_string(fraction) + " of the file");
        engine::Log::Clear();
        TempDir dir;
        const std::string path = dir.File("progress.db");
        WriteLargeDatabase(path);
        const auto size = std::filesystem::file_size(path);
        const auto kept = static_cast<std::uintmax_t>(static_cast<double>(size) * fraction);
        std::filesystem::resize_file(path, kept);

        auto store = save::OpenProgressStore(dir.path());
        ASSERT_TRUE(store);
        const std::string aside = AsideFile(dir);
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(std::filesystem::file_size(aside), kept);
        EXPECT_EQ(ErrorLines().size(), 1u);
        ExpectFreshWorkingDatabase(dir, *store);
    }
}

// Damage that keeps the file's size and a valid header, so only a check of
// the whole file can notice it.
TEST_F(Recovery, ADatabaseFailingTheIntegrityCheckIsMovedAside) {
    const struct {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* reported;
    } cases[] = {
        {"one page scribbled over",
         [](std::string& bytes) {
             const size_t page = 4096, victim = (bytes.size() / page / 2) * page;
             for (size_t i = victim; i < victim + page; ++i) bytes[i] = static_cast<char>(0x5a);
         },
         "malformed"},
        {"a wrong count of free pages in the header",
         [](std::string& bytes) { bytes[39] = 7; },  // big-endian count at offset 36
         "freelist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::Clear();
        TempDir dir;
        const std::string path = dir.File("progress.db");
        WriteLargeDatabase(path);
        std::string bytes = ReadFile(path);
        c.damage(bytes);
        WriteFile(path, bytes);

        auto store = save::OpenProgressStore(dir.path());
        ASSERT_TRUE(store);
        const std::string aside = AsideFile(dir);
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(ReadFile(aside), bytes);
        const auto errors = ErrorLines();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find("integrity check"), std::string::npos) << errors[0].text;
        EXPECT_NE(errors[0].text.find(c.reported), std::string::npos) << errors[0].text;
        EXPECT_EQ(errors[0].text.find('\n'), std::string::npos) << "one line";
        ExpectFreshWorkingDatabase(dir, *store);
    }
}

TEST_F(Recovery, ADatabaseOfAnotherLayoutIsMovedAside) {
    TempDir dir;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("progress.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv(name TEXT, amount REAL, note TEXT)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto store = save::OpenProgressStore(dir.path());
    ASSERT_TRUE(store);
    EXPECT_FALSE(AsideFile(dir).empty());
    EXPECT_EQ(ErrorLines().size(), 1u);
    ExpectFreshWorkingDatabase(dir, *store);
}

TEST_F(Recovery, ASoundDatabaseIsOpenedAsItIs) {
    TempDir dir;
    {
        auto store = save::OpenProgressStore(dir.path());
        ASSERT_TRUE(store->SetInt("PlayingMap", 9));
    }
    auto store = save::OpenProgressStore(dir.path());
    EXPECT_EQ(store->GetInt("PlayingMap", 1), 9);
    EXPECT_TRUE(ErrorLines().empty());
    for (const auto& name : FileNames(dir.path()))
        EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
}

// Tests run as root, for whom file permissions do not stop a write. These
// directories cannot be used whoever asks: one lies under a regular file, so
// it can never be created, and in the other progress.db is a directory.
TEST_F(Recovery, AnUnwritableDirectoryFallsBackToMemoryAndSaysSoOnce) {
    TempDir dir;
    WriteFile(dir.File("plain-file"), "x");
    const std::string underFile = dir.File("plain-file") + "/crease";
    std::filesystem::create_directories(dir.File("blocked") + "/progress.db");
    const std::string blocked = dir.File("blocked");

    for (const std::string& dataDir : {underFile, blocked}) {
        SCOPED_TRACE(dataDir);
        engine::Log::Clear();
        auto store = save::OpenProgressStore(dataDir);
        ASSERT_TRUE(store);
        EXPECT_NE(dynamic_cast<engine::MemoryKeyValueStore*>(store.get()), nullptr);
        const auto errors = ErrorLines();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find(dataDir), std::string::npos) << errors[0].text;
        EXPECT_NE(errors[0].text.find("in memory"), std::string::npos) << errors[0].text;

        // The game plays on: writes succeed and read back, with no more noise.
        save_test::InstalledPrefs installed(*store);
        save::DataPlayer::SetCurrentPlayingMap(4);
        save::DataPlayer::UnlockedMap(4);
        EXPECT_EQ(save::DataPlayer::CurrentPlayingMap(), 4);
        EXPECT_TRUE(save::DataPlayer::IsUnlockedMap(4));
        EXPECT_EQ(ErrorLines().size(), 1u);
    }
    EXPECT_TRUE(std::filesystem::is_directory(blocked + "/progress.db")) << "left untouched";
}

TEST(CorruptFileTimestamp, IsCompactUtc) {
    EXPECT_EQ(save::CorruptFileTimestamp(0), "19700101T000000Z");
    EXPECT_EQ(save::CorruptFileTimestamp(1797967800), "20261222T193000Z");
}

}  // namespace
