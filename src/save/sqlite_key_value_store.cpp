#include "save/sqlite_key_value_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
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

// The first few problems on one log line.
std::string Joined(const std::vector<std::string>& problems) {
    std::string out;
    for (size_t i = 0; i < problems.size() && i < 3; ++i) out += (i ? "; " : "") + problems[i];
    std::replace(out.begin(), out.end(), '\n', ' ');  // one log line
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

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* db, std::string path)
    : db_(db), path_(std::move(path)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    for (sqlite3_stmt* stmt : {get_, set_, has_, entries_}) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::Open(const std::string& path,
                                                          int busyTimeoutMs) {
    OpenResult result;
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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
        {&has_, "SELECT 1 FROM kv WHERE key = ?1"},
        {&entries_, "SELECT key, value FROM kv ORDER BY key"},
    };
    for (const Wanted& w : wanted) {
        if (*w.stmt) continue;  // kept from an attempt that met a lock
        if (int rc = sqlite3_prepare_v3(db_, w.sql, -1, SQLITE_PREPARE_PERSISTENT, w.stmt, nullptr);
            rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

std::string SqliteKeyValueStore::IntegrityProblem() const {
    std::vector<std::string> rows;
    if (int rc = RunOnce(db_, "PRAGMA integrity_check", &rows); rc != SQLITE_OK)
        return Message(db_);
    if (rows.size() == 1 && rows.front() == "ok") return {};
    return rows.empty() ? std::string("no answer") : Joined(rows);
}

std::int32_t SqliteKeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    StatementUse use(get_);
    BindKey(get_, key);
    const int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) return sqlite3_column_int(get_, 0);
    if (rc != SQLITE_DONE)
        engine::Log::Error("progress store: could not read " + std::string(key) + ": " +
                           Message(db_));
    return defaultValue;
}

bool SqliteKeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    StatementUse use(set_);
    BindKey(set_, key);
    sqlite3_bind_int(set_, 2, value);
    // Outside an explicit transaction this step is the commit.
    if (sqlite3_step(set_) == SQLITE_DONE) return true;
    engine::Log::Error("progress store: could not save " + std::string(key) + " = " +
                       std::to_string(value) + ": " + Message(db_));
    return false;
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const {
    StatementUse use(has_);
    BindKey(has_, key);
    const int rc = sqlite3_step(has_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE)
        engine::Log::Error("progress store: could not look up " + std::string(key) + ": " +
                           Message(db_));
    return false;
}

std::vector<std::pair<std::string, std::int32_t>> SqliteKeyValueStore::Entries() const {
    StatementUse use(entries_);
    std::vector<std::pair<std::string, std::int32_t>> out;
    int rc;
    while ((rc = sqlite3_step(entries_)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(entries_, 0));
        const int size = sqlite3_column_bytes(entries_, 0);
        out.emplace_back(std::string(text ? text : "", static_cast<size_t>(size)),
                         sqlite3_column_int(entries_, 1));
    }
    if (rc != SQLITE_DONE)
        engine::Log::Error("progress store: could not list the stored keys: " + Message(db_));
    return out;
}

}  // namespace save
