// Damaged files and unwritable directories: the game plays on, nothing is
// deleted, and the log says what happened exactly once.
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
#include "save/progress_store.h"
#include "save/sqlite_key_value_store.h"
#include "save_test_support.h"
#include "support/text_shape.h"

using save::SqliteKeyValueStore;
using save_test::FileNames;
using save_test::ReadFile;
using save_test::TempDir;
using save_test::WriteFile;

namespace {

// Gives copies, so the lines stay usable after the log is cleared.
std::vector<engine::LogLine> ErrorLines() {
    std::vector<engine::LogLine> errors;
    for (const auto& line : engine::Log::Lines())
        if (line.level == engine::LogLine::Level::Error) errors.push_back(line);
    return errors;
}

// The one moved-aside file in `dir`, checked against the expected name.
std::string AsideFile(const TempDir& dir) {
    // Stays empty when nothing was moved aside. The shape has to match the whole name: a journal
    // moved along with its database has the same name with -wal at the end, and must not count as
    // a second file.
    std::string found;
    for (const auto& file : FileNames(dir.path()))
        if (crease::testing::HasShape(file, "progress.db.corrupt-99999999T999999Z")) {
            EXPECT_TRUE(found.empty()) << "two aside files";
            found = dir.File(file);
        }
    return found;
}

// The store opened over a damaged file is a fresh, working database.
void ExpectFreshWorkingDatabase(const TempDir& dir, engine::KeyValueStore& store) {
    // Checked first, because a store in memory would also be empty and answer with defaults. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(dynamic_cast<SqliteKeyValueStore*>(&store), nullptr) << "not the on-disk store";
    EXPECT_TRUE(store.Entries().empty());
    save_test::InstalledPrefs installed(store);
    // With no rows, the defaults answer: map 1 and sound on.
    EXPECT_EQ(save::DataPlayer::CurrentPlayingMap(), 1);
    EXPECT_TRUE(save::DataPlayer::Sound());
    save::DataPlayer::UnlockedMap(2);
    // Read from the file, so the new database is shown to take writes and not only to open.
    EXPECT_EQ(save_test::QueryColumn(dir.File("progress.db"),
                                     "SELECT value FROM kv WHERE key = 'IsUnlockedMap2'"),
              std::vector<std::string>{"1"});
}

// A sound progress file of many pages, closed (so its journal is folded in).
void WriteLargeDatabase(const std::string& path) {
    { ASSERT_TRUE(SqliteKeyValueStore::Open(path).store); }
    // The store has made the table and closed by now, so the layout is the game's own; a plain
    // connection then adds 3000 rows in one statement.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const char* fill =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO kv SELECT 'IsWatchAdsSpecialLevel' || i, i FROM n";
    EXPECT_EQ(sqlite3_exec(db, fill, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // With no journal left, all rows are in the main file, so damaging that one file is enough and
    // nothing can restore it from the side.
    ASSERT_FALSE(std::filesystem::exists(path + "-wal"));
    // More than 40000 bytes means at least ten pages of 4096, so a page in the middle is never the
    // first one, which holds the header.
    ASSERT_GT(std::filesystem::file_size(path), 40000u);
}

// The log is shared by the whole process, so it is emptied around each test to make the counts of
// error lines hold.
class Recovery : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::Clear(); }
    void TearDown() override { engine::Log::Clear(); }
};

TEST_F(Recovery, AGarbageFileIsMovedAsideWithItsJournalAndAFreshStoreStarts) {
    TempDir dir;
    const std::string garbage(5000, 'x');
    WriteFile(dir.File("progress.db"), "not a database at all\n" + garbage);
    // Both files must move under the same new name, so that the old journal is neither lost nor
    // applied to the fresh database.
    WriteFile(dir.File("progress.db-wal"), "stray journal");

    auto store = save::OpenProgressStore(dir.path());
    ASSERT_TRUE(store);

    const std::string aside = AsideFile(dir);
    ASSERT_FALSE(aside.empty()) << "no progress.db.corrupt-<time> in the directory";
    EXPECT_EQ(ReadFile(aside), "not a database at all\n" + garbage) << "kept byte for byte";
    EXPECT_EQ(ReadFile(aside + "-wal"), "stray journal");
    // Moving two files aside is still one event for the player, so one error line, and it names
    // the new place.
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("moved it to " + aside), std::string::npos) << errors[0].text;
    ExpectFreshWorkingDatabase(dir, *store);
}

TEST_F(Recovery, ATruncatedDatabaseIsMovedAsideAndAFreshStoreStarts) {
    // From nearly whole to almost nothing: of 100000 bytes, 0.01 leaves 1000, less than a single
    // page.
    for (double fraction : {0.5, 0.25, 0.9, 0.01}) {
        SCOPED_TRACE("kept " + std::to_string(fraction) + " of the file");
        engine::Log::Clear();
        TempDir dir;
        const std::string path = dir.File("progress.db");
        WriteLargeDatabase(path);
        const auto size = std::filesystem::file_size(path);
        // Rounded down to whole bytes once and used both for cutting and for the comparison, so
        // the file moved aside must have exactly this size.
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
// the whole file can notice it. What still reads is kept in the fresh file.
TEST_F(Recovery, ADatabaseFailingTheIntegrityCheckIsMovedAside) {
    // Each case changes the bytes in memory without changing their number. With allKept the rows
    // themselves are unharmed and all 3000 must be carried over; otherwise some are lost with the
    // page.
    const struct {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* reported;
        bool allKept;
    } cases[] = {
        {"one page scribbled over",
         [](std::string& bytes) {
             // Integer division puts the start on a page boundary: with 20 pages, 20 / 2 * 4096 =
             // 40960, so exactly one whole page is overwritten and its neighbours stay as they
             // were.
             const size_t page = 4096, victim = (bytes.size() / page / 2) * page;
             for (size_t i = victim; i < victim + page; ++i) bytes[i] = static_cast<char>(0x5a);
         },
         "malformed", false},
        {"a wrong count of free pages in the header",
         [](std::string& bytes) { bytes[39] = 7; },  // big-endian count at offset 36
         "freelist", true},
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
        // The file moved aside must hold the damaged bytes exactly, so rescuing the rows may only
        // read from it.
        EXPECT_EQ(ReadFile(aside), bytes);
        const auto errors = ErrorLines();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find("integrity check"), std::string::npos) << errors[0].text;
        EXPECT_NE(errors[0].text.find(c.reported), std::string::npos) << errors[0].text;
        // An integrity check can report several lines; the log must still hold them as one.
        EXPECT_EQ(errors[0].text.find('\n'), std::string::npos) << "one line";
        ASSERT_NE(dynamic_cast<SqliteKeyValueStore*>(store.get()), nullptr);
        // The range for the damaged page is wide because how many rows it takes with it depends on
        // how SQLite laid them out. Neither none nor all may be kept.
        const size_t kept = store->Entries().size();
        if (c.allKept)
            EXPECT_EQ(kept, 3000u);
        else
            EXPECT_TRUE(kept > 100 && kept < 3000) << kept << " of 3000 rows kept";
        EXPECT_EQ(store->startWarning(), engine::StoreWarning::ProgressRecovered);
        // Asked of the file under its usual name, so the database that replaced the damaged one is
        // itself sound.
        EXPECT_EQ(save_test::QueryColumn(path, "PRAGMA integrity_check"),
                  std::vector<std::string>{"ok"});
    }
}

TEST_F(Recovery, ADatabaseOfAnotherLayoutIsMovedAside) {
    TempDir dir;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("progress.db").c_str(), &db), SQLITE_OK);
    // The table has the right name but other columns, so finding a table called kv is not enough
    // to accept the file.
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
        // The first opening finds an empty folder and makes the database. The block closes it, so
        // the second opening meets a finished file.
        auto store = save::OpenProgressStore(dir.path());
        ASSERT_TRUE(store->SetInt("PlayingMap", 9));
    }
    auto store = save::OpenProgressStore(dir.path());
    EXPECT_EQ(store->GetInt("PlayingMap", 1), 9);
    // Covers both openings: neither making a new database nor opening a sound one is an error.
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
    // Makes progress.db itself a directory, so the name is taken by something that can be neither
    // opened nor replaced as a file.
    std::filesystem::create_directories(dir.File("blocked") + "/progress.db");
    const std::string blocked = dir.File("blocked");

    // Each folder is a run of its own with a cleared log, so "once" means once for each opening.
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
        save::DataPlayer::UnlockedMap(4);
        save::DataPlayer::SetCurrentPlayingMap(4);
        EXPECT_EQ(save::DataPlayer::CurrentPlayingMap(), 4);
        EXPECT_TRUE(save::DataPlayer::IsUnlockedMap(4));
        // Still the one line from the opening: the writes since then must add none, or a long run
        // would fill the log.
        EXPECT_EQ(ErrorLines().size(), 1u);
    }
    EXPECT_TRUE(std::filesystem::is_directory(blocked + "/progress.db")) << "left untouched";
}

TEST_F(Recovery, ADatabaseOfAnotherProgramIsMovedAsideNotTakenOver) {
    TempDir dir;
    const std::string path = dir.File("progress.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE contacts(name TEXT, phone TEXT);"
                           "INSERT INTO contacts VALUES('Ada', '555-0100')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Read after the connection is closed, so these are the final bytes to compare with.
    const std::string original = ReadFile(path);

    auto store = save::OpenProgressStore(dir.path());
    ASSERT_TRUE(store);
    const std::string aside = AsideFile(dir);
    ASSERT_FALSE(aside.empty());
    // Compared inside EXPECT_TRUE, so a failure does not print two whole database files.
    EXPECT_TRUE(ReadFile(aside) == original) << "the other program's file is left as it was";
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("not a progress file"), std::string::npos) << errors[0].text;
    // The message must name the foreign table it met, so that the owner can tell whose file was
    // moved.
    EXPECT_NE(errors[0].text.find("contacts"), std::string::npos) << errors[0].text;
    ExpectFreshWorkingDatabase(dir, *store);
}

// A link could lead anywhere outside the data folder: nothing is written
// through it, it is not moved or deleted, and the game plays on in memory.
TEST_F(Recovery, ALinkedProgressFileIsNeverWrittenThrough) {
    // Three cases link the database and one its journal. In the last there is no progress.db at
    // all, yet SQLite would use the journal's name beside it, so the link has to be noticed before
    // anything is opened.
    const struct {
        const char* what;
        const char* linked;  // the file of the data folder that is a link
        std::function<void(const std::string& target)> makeTarget;
    } cases[] = {
        {"a dangling link", "progress.db", [](const std::string&) {}},
        {"a link to an empty file", "progress.db",
         [](const std::string& target) { WriteFile(target, ""); }},
        {"a link to another progress file", "progress.db",
         [](const std::string& target) {
             // The store closes when the lambda returns, which leaves the target as a single file
             // with no journal beside it.
             auto opened = SqliteKeyValueStore::Open(target);
             ASSERT_TRUE(opened.store);
             opened.store->SetInt("PlayingMap", 9);
         }},
        {"a linked journal", "progress.db-wal",
         [](const std::string& target) { WriteFile(target, ""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::Clear();
        TempDir dataDir, elsewhere;
        const std::string target = elsewhere.File("target");
        c.makeTarget(target);
        std::error_code ec;
        // Noted before the game runs. For the dangling link this is false, and the target must not
        // have come into being afterwards.
        const bool targetExisted = std::filesystem::exists(target);
        const std::string targetBytes = targetExisted ? ReadFile(target) : "";
        // A link can be made to a name that does not exist, so the dangling case needs no special
        // step.
        std::filesystem::create_symlink(target, dataDir.File(c.linked), ec);
        ASSERT_FALSE(ec) << ec.message();
        {
            auto store = save::OpenProgressStore(dataDir.path());
            ASSERT_TRUE(store);
            // No database may be opened here even when the link leads to a sound progress file.
            EXPECT_EQ(dynamic_cast<SqliteKeyValueStore*>(store.get()), nullptr);
            EXPECT_TRUE(store->CannotSave());
            const auto errors = ErrorLines();
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].text.find("symbolic link"), std::string::npos) << errors[0].text;
            EXPECT_NE(errors[0].text.find("in memory"), std::string::npos) << errors[0].text;
            save_test::InstalledPrefs installed(*store);
            save::DataPlayer::UnlockedMap(4);
            save::DataPlayer::SetCurrentPlayingMap(4);
            EXPECT_EQ(save::DataPlayer::CurrentPlayingMap(), 4);
        }
        // Checked after the store is closed, since closing could write as well.
        EXPECT_EQ(std::filesystem::exists(target), targetExisted);
        if (targetExisted) {
            EXPECT_TRUE(ReadFile(target) == targetBytes) << "the target is untouched";
        }
        // Looks at the whole folder, because a journal or a file moved aside would appear beside
        // the target and leave its bytes unchanged.
        EXPECT_EQ(FileNames(elsewhere.path()),
                  targetExisted ? std::vector<std::string>{"target"} : std::vector<std::string>{})
            << "nothing made beside the target";
        EXPECT_TRUE(std::filesystem::is_symlink(dataDir.File(c.linked))) << "the link stays";
    }
}

// What a read-only save gives, as read by a player without write access (a
// child process that gives up root, for whom permissions would not count).
// The exit code is the number of the first check that failed.
int ReadOnlySaveChild(const std::string& dataDir) {
    // The group is given up before the user, since a process that is no longer root may not change
    // its group. Exit code 100 lies outside the checks' own numbers, so the parent can tell "could
    // not run" from "failed".
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 100;
    auto store = save::OpenProgressStore(dataDir);
    if (!store) return 1;
    // The store must admit that it cannot save and still give the saved values in the checks that
    // follow.
    if (!store->CannotSave()) return 2;
    save_test::InstalledPrefs installed(*store);
    // 12 is the last value written. In the journal case the main file alone says 3, so a store
    // that ignored the journal would fail here.
    if (save::DataPlayer::CurrentPlayingMap() != 12) return 3;
    if (save::DataPlayer::GameLanguage() != save::Language::German) return 4;
    if (save::DataPlayer::Sound()) return 5;
    if (!save::DataPlayer::IsPlayTutorial()) return 6;
    save::DataPlayer::UnlockedMap(13);  // plays on in memory
    if (!save::DataPlayer::IsUnlockedMap(13)) return 7;
    int errors = 0;
    for (const auto& line : engine::Log::Lines())
        errors += line.level == engine::LogLine::Level::Error;
    // One error for the whole run, counted after UnlockedMap, so a write kept only in memory adds
    // no further line.
    if (errors != 1) return 8;
    return 0;
}

TEST_F(Recovery, AReadOnlySaveKeepsThePlayersProgressInMemory) {
    const struct {
        const char* what;
        mode_t fileMode, dirMode;
        bool withJournal;  // the last values are still in the -wal file
    } cases[] = {
        {"a read-only file", 0444, 0755, false},
        {"a read-only file in a read-only folder", 0444, 0555, false},
        {"a read-only folder, values in the journal", 0644, 0555, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.File("progress.db");
        {
            auto opened = SqliteKeyValueStore::Open(path);
            ASSERT_TRUE(opened.store);
            auto& store = *opened.store;
            // In the journal case PlayingMap starts as 3, to be raised to 12 below in the journal
            // only.
            for (const auto& [key, value] :
                 {std::pair<const char*, int>{"PlayingMap", c.withJournal ? 3 : 12},
                  {"Language", 1},
                  {"Sound", 0},
                  {"PlayTutorial", 1}})
                ASSERT_TRUE(store.SetInt(key, value));
        }
        if (c.withJournal) {
            // Closing folded the journal in; leave one whose value only it holds.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            // The last connection to close normally folds the journal in and deletes it. This
            // setting stops that, so the 12 stays outside the main file.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            ASSERT_EQ(sqlite3_exec(db, "UPDATE kv SET value = 12 WHERE key = 'PlayingMap'", nullptr,
                                   nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
            ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
        }
        const std::string before = ReadFile(path);
        // Set only after the file is complete and its bytes are noted; from here on nothing can be
        // prepared in a read-only folder without root.
        ASSERT_EQ(chmod(path.c_str(), c.fileMode), 0);
        ASSERT_EQ(chmod(dir.path().c_str(), c.dirMode), 0);

        // Root cannot be taken back once given up, so the check runs in a child and the test
        // process keeps its rights for the cases that follow.
        const pid_t child = fork();
        if (child == 0) {
            // The child starts with a copy of the parent's log, whose lines would spoil its count
            // of errors.
            engine::Log::Clear();
            // Ends at once, without the exit handlers and destructors copied from the test
            // process, which belong to the parent.
            _exit(ReadOnlySaveChild(dir.path()));
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Made writable again before the checks that can leave the test, so the folder can be
        // cleaned up even then.
        chmod(dir.path().c_str(), 0755);
        // The exit code has a meaning only if the child ended by itself; one killed by a signal
        // has none.
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "cannot give up root here";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "failed check " << WEXITSTATUS(status);
        EXPECT_TRUE(ReadFile(path) == before) << "the file is left as it was";
        for (const auto& name : FileNames(dir.path()))
            EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    }
}

TEST(CorruptFileTimestamp, IsCompactUtc) {
    EXPECT_EQ(save::CorruptFileTimestamp(0), "19700101T000000Z");
    // 1797967800 is 20809 days of 86400 seconds and 70200 seconds more, which is 19:30:00 on 22
    // December 2026.
    EXPECT_EQ(save::CorruptFileTimestamp(1797967800), "20261222T193000Z");
}

}  // namespace
