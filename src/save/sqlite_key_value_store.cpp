#include "save/sqlite_key_value_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/log.h"

namespace save {
namespace {

// Resets a cached statement on every exit path: a statement left mid-step
// would pin an old snapshot and hide the other instance's writes.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* stmt_;
};

void BindKey(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

std::string Message(sqlite3* db) {
    return sqlite3_errmsg(db);
}

// The first problem, short and on one line, and how many more there are.
std::string Joined(const std::vector<std::string>& problems) {
    if (problems.empty()) return "";
    std::string out = engine::QuotedExcerpt(problems.front(), 160);
    if (problems.size() > 1) out += " (and " + std::to_string(problems.size() - 1) + " more)";
    return out;
}

SqliteKeyValueStore::OpenStatus StatusFor(int rc) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
        return SqliteKeyValueStore::OpenStatus::NotADatabase;
    return SqliteKeyValueStore::OpenStatus::Unwritable;
}

// Runs one statement that needs no cached handle (set-up pragmas and schema),
// collecting the first column of every row.
int RunOnce(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (rows) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Set-up statements can meet SQLITE_BUSY without the busy handler being
// asked, when another instance is opening the same new file at this moment
// (the switch to WAL needs an exclusive lock); they are retried until the
// deadline instead.
int RunPatiently(sqlite3* db, const char* sql, std::chrono::steady_clock::time_point deadline,
                 std::vector<std::string>* rows = nullptr) {
    for (;;) {
        if (rows) rows->clear();
        const int rc = RunOnce(db, sql, rows);
        if ((rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline) return rc;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID";

// At most `limit` characters of text from the file, on one line.
std::string Shown(std::string_view text, size_t limit = 40) {
    std::string out(text.substr(0, limit));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text.size() > limit ? out + "..." : out;
}

// A stored value the game can use: a whole number that fits 32 bits.
std::optional<std::int32_t> FittingInt(sqlite3_stmt* stmt, int column) {
    if (sqlite3_column_type(stmt, column) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 value = sqlite3_column_int64(stmt, column);
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string Describe(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_column_int64(stmt, column));
        case SQLITE_FLOAT: {
            char number[32];
            std::snprintf(number, sizeof number, "%g", sqlite3_column_double(stmt, column));
            return std::string("the fraction ") + number;
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            const int size = sqlite3_column_bytes(stmt, column);
            return "the text \"" +
                   Shown(std::string_view(text ? text : "", static_cast<size_t>(size))) + "\"";
        }
        case SQLITE_BLOB:
            return std::to_string(sqlite3_column_bytes(stmt, column)) + " bytes of data";
        default:
            return "no value";
    }
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    return std::string(text ? text : "", static_cast<size_t>(size));
}

// A link could point anywhere, outside the data folder too: the file and its
// journals must be plain files or missing.
std::string LinkProblem(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::error_code ec;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(path + suffix, ec)))
            return path + suffix + " is a symbolic link";
    }
    return {};
}

// Only a plain file is opened: a FIFO would block the open for ever and a
// device could be read without end.
std::string NotRegularProblem(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::error_code ec;
        const auto status = std::filesystem::symlink_status(path + suffix, ec);
        if (ec || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status) ||
            std::filesystem::is_symlink(status))
            continue;
        return path + suffix + " is not a regular file";
    }
    return {};
}

// `path` as an SQLite URI with the given query.
std::string FileUri(const std::string& path, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + query;
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* db, std::string path)
    : db_(db), path_(std::move(path)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    batchDepth_ = 0;
    if (!unsaved_.empty() && get_ && !SaveUnsaved())
        engine::Log::Error("progress store: closing with " + std::to_string(unsaved_.size()) +
                           " values that could not be saved; they are lost");
    for (sqlite3_stmt* stmt : {get_, set_, entries_, remove_}) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

std::string SqliteKeyValueStore::PathProblem(const std::string& path) {
    std::error_code ec;
    const std::string absolute = std::filesystem::absolute(path, ec).string();
    if (!ec && absolute.size() > kMaxPathLength)
        return "its path is " + std::to_string(absolute.size()) +
               " characters long, and SQLite opens paths of at most " +
               std::to_string(kMaxPathLength) + " (choose a shorter data folder)";
    return {};
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::Open(const std::string& path,
                                                          int busyTimeoutMs) {
    OpenResult result;
    for (std::string problem : {PathProblem(path), LinkProblem(path), NotRegularProblem(path)}) {
        if (problem.empty()) continue;
        result.status = OpenStatus::Unwritable;
        result.reason = std::move(problem);
        return result;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    // From here on the store owns the handle, so every early return closes it.
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(db, path));
    auto fail = [&](OpenStatus status, std::string reason) {
        // Closing must not checkpoint (and so delete) the journal of a file
        // that is about to be moved aside: both are kept as they were.
        if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        result.status = status;
        result.reason = std::move(reason);
        return std::move(result);
    };
    if (rc != SQLITE_OK) return fail(StatusFor(rc), db ? Message(db) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    if (sqlite3_db_readonly(db, "main") == 1)
        return fail(OpenStatus::Unwritable, "the file is read-only");

    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs);
    // Another program's database is neither changed nor taken over: a file
    // with tables but no "kv" is not ours. One with "kv" and more besides is
    // kept as it is, as a later version of the game may add a table.
    std::vector<std::string> foreign;
    if ((rc = RunPatiently(db,
                           "SELECT type || ' ' || name FROM sqlite_master "
                           "WHERE lower(tbl_name) <> 'kv' AND NOT EXISTS "
                           "(SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = 'kv') "
                           "LIMIT 3",
                           deadline, &foreign)) != SQLITE_OK)
        return fail(StatusFor(rc), Message(db));
    if (!foreign.empty()) {
        for (std::string& name : foreign) name = Shown(name);
        return fail(OpenStatus::NotADatabase, "not a progress file: it holds " + Joined(foreign));
    }
    // The journal mode is kept in the file; synchronous is per connection.
    std::vector<std::string> mode;
    if ((rc = RunPatiently(db, "PRAGMA journal_mode=WAL", deadline, &mode)) != SQLITE_OK)
        return fail(StatusFor(rc), Message(db));
    if (mode.empty() || mode.front() != "wal")
        engine::Log::Warning("progress store: " + path + " could not switch to WAL, journal mode " +
                             (mode.empty() ? std::string("unknown") : mode.front()));
    if ((rc = RunPatiently(db, "PRAGMA synchronous=FULL", deadline)) != SQLITE_OK)
        return fail(StatusFor(rc), Message(db));

    // Only a check that ran and found damage condemns the file; a check that
    // could not run (locked, out of memory) must not move good progress aside.
    std::vector<std::string> problems;
    if ((rc = RunPatiently(db, "PRAGMA integrity_check", deadline, &problems)) != SQLITE_OK)
        return fail(StatusFor(rc), "integrity check: " + Message(db));
    if (problems != std::vector<std::string>{"ok"})
        return fail(OpenStatus::NotADatabase,
                    "integrity check: " + (problems.empty() ? "no answer" : Joined(problems)));
    if ((rc = RunPatiently(db, kSchema, deadline)) != SQLITE_OK)
        return fail(StatusFor(rc), Message(db));
    // A table "kv" of another shape means the file is not ours.
    while ((rc = store->PrepareStatements()) != SQLITE_OK) {
        if ((rc & 0xff) != SQLITE_BUSY) {
            if ((rc & 0xff) == SQLITE_ERROR)
                return fail(OpenStatus::NotADatabase, "unexpected table layout: " + Message(db));
            return fail(StatusFor(rc), Message(db));
        }
        if (std::chrono::steady_clock::now() >= deadline) return fail(StatusFor(rc), Message(db));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    result.store = std::move(store);
    return result;
}

SqliteKeyValueStore::ReadResult SqliteKeyValueStore::ReadOnly(const std::string& path) {
    ReadResult result;
    if (result.reason = LinkProblem(path); !result.reason.empty()) return result;
    if (result.reason = NotRegularProblem(path); !result.reason.empty()) return result;
    // A file in WAL mode reads with its journal when the shared-memory file
    // can be made; else the file alone is read, as it stands.
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(FileUri(path, query).c_str(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                                 nullptr);
        sqlite3_stmt* stmt = nullptr;
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(db, "SELECT key, value FROM kv ORDER BY key", -1, &stmt,
                                    nullptr);
        result.entries.clear();
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (auto value = FittingInt(stmt, 1)) result.entries.emplace_back(ColumnText(stmt, 0), *value);
            rc = SQLITE_OK;
        }
        result.ok = rc == SQLITE_DONE;
        result.reason = result.ok ? "" : (db ? Message(db) : sqlite3_errstr(rc));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        if (result.ok) return result;
    }
    result.entries.clear();
    return result;
}

namespace {

// Steps through `sql` (key, value rows) until its end or the first error,
// adding each fitting row; true when it reached the end.
bool ReadRows(sqlite3* db, const char* sql, const std::string& after,
              std::map<std::string, std::int32_t>* out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) sqlite3_bind_text(stmt, 1, after.data(), static_cast<int>(after.size()), SQLITE_TRANSIENT);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (auto value = FittingInt(stmt, 1)) out->emplace(ColumnText(stmt, 0), *value);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

}  // namespace

SqliteKeyValueStore::SalvageResult SqliteKeyValueStore::Salvage(const std::string& path) {
    SalvageResult result;
    if (!LinkProblem(path).empty() || !NotRegularProblem(path).empty()) return result;
    std::map<std::string, std::int32_t> rows;
    // Read as it stands, never written: first with its journal, then the
    // file alone. A damaged page stops a walk through the table, so the
    // rows are walked from both ends and both halves kept.
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(FileUri(path, query).c_str(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                            nullptr) == SQLITE_OK) {
            std::map<std::string, std::int32_t> found;
            bool whole = ReadRows(db, "SELECT key, value FROM kv WHERE key > ?1 ORDER BY key", "", &found);
            if (!whole) {
                const std::string last = found.empty() ? std::string() : found.rbegin()->first;
                // Rows between where the two walks stopped are lost.
                ReadRows(db, "SELECT key, value FROM kv WHERE key > ?1 ORDER BY key DESC", last,
                         &found);
            }
            if (found.size() > rows.size() || (whole && found.size() == rows.size())) {
                rows = std::move(found);
                result.whole = whole;
            }
        }
        sqlite3_close(db);
        if (result.whole) break;
    }
    result.entries.assign(rows.begin(), rows.end());
    return result;
}

int SqliteKeyValueStore::PrepareStatements() {
    struct Wanted {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    const Wanted wanted[] = {
        {&get_, "SELECT value FROM kv WHERE key = ?1"},
        {&set_,
         "INSERT INTO kv(key, value) VALUES(?1, ?2) "
         "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&entries_, "SELECT key, value FROM kv ORDER BY key"},
        {&remove_, "DELETE FROM kv WHERE key = ?1"},
    };
    for (const Wanted& w : wanted) {
        if (*w.stmt) continue;  // kept from an attempt that met a lock
        if (int rc = sqlite3_prepare_v3(db_, w.sql, -1, SQLITE_PREPARE_PERSISTENT, w.stmt, nullptr);
            rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

void SqliteKeyValueStore::SetBusyTimeout(int ms) {
    sqlite3_busy_timeout(db_, ms);
}

std::string SqliteKeyValueStore::IntegrityProblem() const {
    std::vector<std::string> rows;
    if (int rc = RunOnce(db_, "PRAGMA integrity_check", &rows); rc != SQLITE_OK)
        return Message(db_);
    if (rows.size() == 1 && rows.front() == "ok") return {};
    return rows.empty() ? std::string("no answer") : Joined(rows);
}

std::optional<std::int32_t> SqliteKeyValueStore::Stored(std::string_view key,
                                                        const char* what) const {
    StatementUse use(get_);
    BindKey(get_, key);
    const int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
        auto value = FittingInt(get_, 0);
        if (!value && reportedKeys_.insert(std::string(key)).second)
            engine::Log::Error("progress store: " + Shown(key) + " holds " + Describe(get_, 0) +
                               ", not a 32-bit whole number; it counts as missing");
        return value;
    }
    if (rc != SQLITE_DONE)
        engine::Log::Error("progress store: could not " + std::string(what) + " " +
                           std::string(key) + ": " + Message(db_));
    return std::nullopt;
}

std::int32_t SqliteKeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second.value_or(defaultValue);
    return Stored(key, "read").value_or(defaultValue);
}

bool SqliteKeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    unsaved_.insert_or_assign(std::string(key), value);
    lastKey_ = key;
    // Inside a batch the commit saves it.
    return batchDepth_ > 0 || SaveUnsaved();
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const {
    if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second.has_value();
    return Stored(key, "look up").has_value();
}

bool SqliteKeyValueStore::RemoveKey(std::string_view key) {
    unsaved_.insert_or_assign(std::string(key), std::nullopt);
    lastKey_ = key;
    return batchDepth_ > 0 || SaveUnsaved();
}

std::vector<std::pair<std::string, std::int32_t>> SqliteKeyValueStore::Entries() const {
    StatementUse use(entries_);
    std::map<std::string, std::int32_t, std::less<>> out;
    int rc;
    while ((rc = sqlite3_step(entries_)) == SQLITE_ROW) {
        std::string key = ColumnText(entries_, 0);
        if (auto value = FittingInt(entries_, 1)) {
            out.emplace(std::move(key), *value);
        } else if (reportedKeys_.insert(key).second) {
            engine::Log::Error("progress store: " + Shown(key) + " holds " +
                               Describe(entries_, 1) +
                               ", not a 32-bit whole number; it counts as missing");
        }
    }
    if (rc != SQLITE_DONE)
        engine::Log::Error("progress store: could not list the stored keys: " + Message(db_));
    for (const auto& [key, value] : unsaved_) {
        if (value)
            out.insert_or_assign(key, *value);
        else if (auto it = out.find(key); it != out.end())
            out.erase(it);
    }
    return {out.begin(), out.end()};
}

void SqliteKeyValueStore::BeginBatch() {
    ++batchDepth_;
}

bool SqliteKeyValueStore::CommitBatch() {
    if (batchDepth_ > 0 && --batchDepth_ > 0) return true;
    return SaveUnsaved();
}

bool SqliteKeyValueStore::Flush() {
    return batchDepth_ > 0 ? false : SaveUnsaved();
}

bool SqliteKeyValueStore::SaveUnsaved() {
    if (unsaved_.empty()) return true;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto it = unsaved_.begin(); rc == SQLITE_OK && it != unsaved_.end(); ++it) {
        sqlite3_stmt* stmt = it->second ? set_ : remove_;
        StatementUse use(stmt);
        BindKey(stmt, it->first);
        if (it->second) sqlite3_bind_int(stmt, 2, *it->second);
        if (const int step = sqlite3_step(stmt); step != SQLITE_DONE) rc = step;
    }
    // Another instance may have won a level since this one read the count:
    // under the write lock the count is never less than the levels won.
    if (rc == SQLITE_OK && unsaved_.count(std::string_view(kCompletedCountKey)))
        rc = sqlite3_exec(db_,
                          "UPDATE kv SET value = max(value, (SELECT count(*) FROM kv "
                          "WHERE key GLOB 'IsCompletedMap[1-9]*' AND value = 1)) "
                          "WHERE key = 'CompletedMapCount'",
                          nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        unsaved_.clear();
        // The main file takes the save at once, so it never depends on the
        // journal beside it surviving. A checkpoint that cannot run now
        // (the other instance is reading) is left to the next save.
        sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return true;
    }
    const std::string why = Message(db_);
    // Nothing of a failed batch may stay half written.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    const auto last = unsaved_.find(lastKey_);
    std::string what = last == unsaved_.end() ? std::to_string(unsaved_.size()) + " values"
                       : last->second     ? lastKey_ + " = " + std::to_string(*last->second)
                                          : "the removal of " + lastKey_;
    if (last != unsaved_.end() && unsaved_.size() > 1)
        what += " with " + std::to_string(unsaved_.size() - 1) + " more";
    engine::Log::Error("progress store: could not save " + what + ": " + why);
    return false;
}

}  // namespace save
