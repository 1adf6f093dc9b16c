/*
 * Exercises the SQLite-backed key-value store against a real database file in a throwaway
 * directory. A test writes through the store, then checks the result through the store's own
 * reads, through a second connection opened by QueryColumn, or after closing and reopening the
 * file. The second connection sees only committed data, so it separates what the store holds in
 * memory from what the file has. Tests that count log lines clear the shared engine log first.
 */
#include "save/sqlite_key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <string>

#include "engine/log.h"
#include "save_test_support.h"

using save::SqliteKeyValueStore;
using save_test::QueryColumn;

namespace {

// A failed open is reported here with its reason, but the test goes on, because gtest's ASSERT
// macros cannot be used in a function that returns a value. Callers therefore assert the pointer
// before using it.
std::unique_ptr<SqliteKeyValueStore> OpenOk(
    const std::string& path, int busyMs = SqliteKeyValueStore::kDefaultBusyTimeoutMs) {
    auto opened = SqliteKeyValueStore::Open(path, busyMs);
    EXPECT_EQ(opened.status, SqliteKeyValueStore::OpenStatus::Ok) << opened.reason;
    // The move is required: a member of a local struct is not moved implicitly on return, and a
    // unique_ptr cannot be copied.
    return std::move(opened.store);
}

TEST(SqliteStore, CreatesOneKeyValueTableInWalMode) {
    // Declared before the store, so it is destroyed after it: the database is closed before its
    // directory is removed.
    save_test::TempDir dir;
    const std::string path = dir.File("progress.db");
    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    // WAL mode is recorded in the database file itself, so a separate connection reports it too.
    EXPECT_EQ(QueryColumn(path, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    const auto tables = QueryColumn(path, "SELECT sql FROM sqlite_master WHERE type = 'table'");
    ASSERT_EQ(tables.size(), 1u);
    // SQLite keeps the text of the CREATE statement as written, so even a change of spacing in the
    // schema breaks this match.
    EXPECT_NE(tables[0].find("kv(key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID"),
              std::string::npos)
        << tables[0];
}

TEST(SqliteStore, ReadsBackTheLastWrittenValueAndDefaultsOtherwise) {
    save_test::TempDir dir;
    auto store = OpenOk(dir.File("progress.db"));
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Sound", 1), 1);
    // Asking again with another default shows that the first read did not store its own default.
    EXPECT_EQ(store->GetInt("Sound", 0), 0);
    EXPECT_FALSE(store->HasKey("Sound"));

    const std::int32_t values[] = {0, 1, -1, 61, INT32_MAX, INT32_MIN};
    for (std::int32_t v : values) {
        ASSERT_TRUE(store->SetInt("PlayingMap", v));
        EXPECT_EQ(store->GetInt("PlayingMap", 1), v);
    }
    EXPECT_TRUE(store->HasKey("PlayingMap"));
    EXPECT_FALSE(store->HasKey("playingmap")) << "keys are case sensitive";
}

TEST(SqliteStore, EntriesListEveryKeySortedByKey) {
    save_test::TempDir dir;
    auto store = OpenOk(dir.File("progress.db"));
    ASSERT_TRUE(store);
    store->SetInt("Sound", 0);
    store->SetInt("IsUnlockedMap11", 1);
    store->SetInt("IsUnlockedMap1", 1);
    // Overwrites the first value, so Sound must be listed once, with 1. The keys were written out
    // of order, and IsUnlockedMap1 sorts before IsUnlockedMap11 because it is a prefix of it.
    store->SetInt("Sound", 1);
    using Entries = std::vector<std::pair<std::string, std::int32_t>>;
    EXPECT_EQ(store->Entries(),
              (Entries{{"IsUnlockedMap1", 1}, {"IsUnlockedMap11", 1}, {"Sound", 1}}));
}

TEST(SqliteStore, EachWriteIsCommittedBeforeItReturns) {
    save_test::TempDir dir;
    const std::string path = dir.File("progress.db");
    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    for (int v = 1; v <= 3; ++v) {
        ASSERT_TRUE(store->SetInt("CompletedMapCount", v));
        // Another connection sees it at once: no transaction is left open.
        EXPECT_EQ(QueryColumn(path, "SELECT value FROM kv WHERE key = 'CompletedMapCount'"),
                  std::vector<std::string>{std::to_string(v)});
    }
}

TEST(SqliteStore, ValuesSurviveClosingAndReopening) {
    save_test::TempDir dir;
    const std::string path = dir.File("progress.db");
    {
        auto store = OpenOk(path);
        ASSERT_TRUE(store);
        // n % 3 cycles through 1, 2 and 0, so stored zeros are covered too. The default of -1 used
        // when reading back is never a stored value, so a lost key cannot pass for one.
        for (int n = 1; n <= 60; ++n) store->SetInt("IsUnlockedMap" + std::to_string(n), n % 3);
    }
    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    ASSERT_EQ(store->Entries().size(), 60u);
    for (int n = 1; n <= 60; ++n)
        EXPECT_EQ(store->GetInt("IsUnlockedMap" + std::to_string(n), -1), n % 3) << n;
    EXPECT_EQ(store->IntegrityProblem(), "");
}

// A removed key reads as never written, at once, inside a batch, and after
// the store is opened again; the other keys stay.
TEST(SqliteStore, ARemovedKeyIsGoneNowAndAfterReopening) {
    save_test::TempDir dir;
    const std::string path = dir.File("progress.db");
    {
        auto store = OpenOk(path);
        ASSERT_TRUE(store);
        store->SetInt("MadePuzzle1Angle", 5);
        store->SetInt("MadePuzzle2Angle", 6);
        store->SetInt("IsCompletedMap3", 1);
        EXPECT_TRUE(store->RemoveKey("MadePuzzle1Angle"));
        EXPECT_FALSE(store->HasKey("MadePuzzle1Angle"));
        EXPECT_EQ(store->GetInt("MadePuzzle1Angle", -1), -1);
        // Removing a key that is absent counts as success.
        EXPECT_TRUE(store->RemoveKey("NeverWritten"));
        // From here to CommitBatch the store's own reads show the changes, while the file keeps
        // its old rows.
        store->BeginBatch();
        store->SetInt("MadePuzzle3Angle", 7);
        store->RemoveKey("MadePuzzle2Angle");
        EXPECT_FALSE(store->HasKey("MadePuzzle2Angle"));
        using Entries = std::vector<std::pair<std::string, std::int32_t>>;
        EXPECT_EQ(store->Entries(), (Entries{{"IsCompletedMap3", 1}, {"MadePuzzle3Angle", 7}}));
        EXPECT_EQ(QueryColumn(path, "SELECT value FROM kv WHERE key = 'MadePuzzle2Angle'"),
                  std::vector<std::string>{"6"});  // the batch is not saved yet
        EXPECT_TRUE(store->CommitBatch());
        // Set again after a removal: the value is back.
        store->SetInt("MadePuzzle1Angle", 8);
    }
    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    using Entries = std::vector<std::pair<std::string, std::int32_t>>;
    EXPECT_EQ(store->Entries(),
              (Entries{{"IsCompletedMap3", 1}, {"MadePuzzle1Angle", 8}, {"MadePuzzle3Angle", 7}}));
}

// Values written by hand or by another program: anything but a whole
// number in the 32-bit range counts as missing, and says so once per key.
TEST(SqliteStore, AStoredValueThatIsNotAFittingIntegerCountsAsMissing) {
    save_test::TempDir dir;
    const std::string path = dir.File("progress.db");
    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    // The integers are out of range in ways that plain truncation would hide: cut to 32 bits,
    // 1099511627791 would read as 15 and -2147483649 as 2147483647.
    const struct {
        const char* key;
        const char* sql;  // the stored value
        const char* shown;
    } cases[] = {
        {"PlayingMap", "1099511627791", "1099511627791"},  // 2^40 + 15
        {"CompletedMapCount", "9223372036854775807", "9223372036854775807"},
        {"NumberOfMap", "-2147483649", "-2147483649"},
        {"Language", "'German'", "the text \"German\""},
        {"Sound", "0.5", "the fraction 0.5"},
        {"Fx", "x'0102'", "2 bytes of data"},
        {"PlayTutorial", "NULL", "no value"},
    };
    // The SQL literal is pasted in unquoted so that each value keeps its own type. The column's
    // INTEGER affinity converts only what it can without loss, so 'German' stays text and 0.5
    // stays a fraction.
    for (const auto& c : cases)
        QueryColumn(path, std::string("INSERT INTO kv VALUES('") + c.key + "', " + c.sql + ")");
    // The lowest value that still fits, one above the rejected -2147483649.
    QueryColumn(path, "INSERT INTO kv VALUES('IsUnlockedMap2', -2147483648)");
    QueryColumn(path, "INSERT INTO kv VALUES('IsUnlockedMap3', '7')");  // stored as the integer

    engine::Log::Clear();
    // The second round repeats the same reads and must add no log lines.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            EXPECT_EQ(store->GetInt(c.key, 42), 42) << c.key;
            EXPECT_FALSE(store->HasKey(c.key)) << c.key;
        }
        using Entries = std::vector<std::pair<std::string, std::int32_t>>;
        EXPECT_EQ(store->Entries(), (Entries{{"IsUnlockedMap2", INT32_MIN}, {"IsUnlockedMap3", 7}}));
    }
    const auto& lines = engine::Log::Lines();
    ASSERT_EQ(lines.size(), std::size(cases)) << "one line per damaged key";
    // Lines come in table order, since the first round reads the keys in that order.
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(lines[i].level, engine::LogLine::Level::Error);
        EXPECT_EQ(lines[i].text, std::string("progress store: ") + cases[i].key + " holds " +
                                     cases[i].shown +
                                     ", not a 32-bit whole number; it counts as missing");
    }
    // Writing the key again mends it.
    ASSERT_TRUE(store->SetInt("PlayingMap", 15));
    EXPECT_EQ(store->GetInt("PlayingMap", 1), 15);
    engine::Log::Clear();
}

TEST(SqliteStore, AFailedWriteReturnsFalseAndSaysWhy) {
    save_test::TempDir dir;
    const std::string path = dir.File("progress.db");
    // A short wait keeps the test quick, as the blocked write below has to time out.
    auto store = OpenOk(path, /*busyMs=*/50);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetInt("Fx", 1));

    // Another writer holds the write lock for longer than the store waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, without writing anything. In WAL mode readers are
    // not blocked by it, so QueryColumn can still read the file below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::Log::Clear();
    EXPECT_FALSE(store->SetInt("Fx", 0));
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_EQ(engine::Log::Lines()[0].level, engine::LogLine::Level::Error);
    EXPECT_NE(engine::Log::Lines()[0].text.find("could not save Fx = 0"), std::string::npos)
        << engine::Log::Lines()[0].text;
    EXPECT_EQ(store->GetInt("Fx", -1), 0) << "the game's value is kept in memory";
    EXPECT_TRUE(store->CannotSave());
    EXPECT_EQ(QueryColumn(path, "SELECT value FROM kv WHERE key = 'Fx'"),
              std::vector<std::string>{"1"})
        << "the file keeps the old value";

    // Releases the write lock; until then the store's next write would fail as well.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The next write saves the one that failed with it.
    EXPECT_TRUE(store->SetInt("Sound", 1));
    EXPECT_FALSE(store->CannotSave());
    EXPECT_EQ(QueryColumn(path, "SELECT value FROM kv WHERE key = 'Fx'"),
              std::vector<std::string>{"0"});
}

}  // namespace
