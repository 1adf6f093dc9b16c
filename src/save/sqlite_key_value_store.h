// The player's progress on disk: one SQLite file holding a single table of
// (key, integer value). Every write, or every batch of writes, is one
// committed transaction, synced before it returns, so a crash right after it
// cannot lose it and a crash during it leaves none of it.
//
// A write that cannot reach the disk (a full disk, a lock held too long) is
// kept in memory, reads back as written, and is saved with the next write
// that succeeds, or at the latest when the store is closed.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace save {

class SqliteKeyValueStore : public engine::KeyValueStore {
  public:
    // Never less than the IsCompletedMap keys that are set, whoever wrote them.
    static constexpr const char* kCompletedCountKey = "CompletedMapCount";

    enum class OpenStatus {
        Ok,
        NotADatabase,  // not an SQLite file, fails the integrity check, or not a progress file
        Unwritable,    // the file or its directory cannot be opened for writing, or it is a link
    };
    struct OpenResult {
        std::unique_ptr<SqliteKeyValueStore> store;  // set only when status is Ok
        OpenStatus status = OpenStatus::Ok;
        std::string reason;  // why it failed, for the log
    };

    // How long a write waits while another instance of the game holds the lock.
    static constexpr int kDefaultBusyTimeoutMs = 5000;

    // Opens or creates the database at `path` and checks it whole. A path
    // that is a symbolic link (or whose journal files are) is never opened.
    static OpenResult Open(const std::string& path, int busyTimeoutMs = kDefaultBusyTimeoutMs);

    struct ReadResult {
        bool ok = false;
        std::vector<std::pair<std::string, std::int32_t>> entries;  // the values that read well
        std::string reason;  // why nothing could be read
    };
    struct SalvageResult {
        std::vector<std::pair<std::string, std::int32_t>> entries;  // every row that still read
        bool whole = false;  // the table read to its end: nothing was lost
    };
    // What can still be read of a damaged progress file, which is not changed.
    static SalvageResult Salvage(const std::string& path);

    // The longest path SQLite opens (with room for its journal names).
    static constexpr std::size_t kMaxPathLength = 504;
    // Why `path` cannot be opened by SQLite for its length; empty when it can.
    static std::string PathProblem(const std::string& path);

    // Reads the values of a progress file without writing to it or beside it
    // (for a file that cannot be opened for writing). Not a link, as above.
    static ReadResult ReadOnly(const std::string& path);

    ~SqliteKeyValueStore() override;  // saves what is still unsaved
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    // A stored value that is not a whole number in the 32-bit range reads as
    // missing, and the log names its key once.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    bool SetInt(std::string_view key, std::int32_t value) override;
    bool HasKey(std::string_view key) const override;
    bool RemoveKey(std::string_view key) override;
    std::vector<std::pair<std::string, std::int32_t>> Entries() const override;
    void BeginBatch() override;
    bool CommitBatch() override;
    bool Flush() override;
    bool CannotSave() const override { return !unsaved_.empty() && batchDepth_ == 0; }

    // How long a write waits for the other instance's lock from now on.
    void SetBusyTimeout(int ms);

    // Empty when the file passes SQLite's integrity check, else the first problem.
    std::string IntegrityProblem() const;
    const std::string& path() const { return path_; }

  private:
    SqliteKeyValueStore(sqlite3* db, std::string path);
    int PrepareStatements();  // an SQLite result code
    // The stored value of `key` when it is a fitting integer.
    std::optional<std::int32_t> Stored(std::string_view key, const char* what) const;
    // Writes every unsaved value in one transaction.
    bool SaveUnsaved();

    sqlite3* db_ = nullptr;
    std::string path_;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* entries_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    // Values set (none: the key removed) but not yet on disk, newest last
    // written in `lastKey_`.
    std::map<std::string, std::optional<std::int32_t>, std::less<>> unsaved_;
    std::string lastKey_;
    int batchDepth_ = 0;
    mutable std::set<std::string, std::less<>> reportedKeys_;  // damaged values already logged
};

}  // namespace save
