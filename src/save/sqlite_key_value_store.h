// The player's progress on disk: one SQLite file holding a single table of
// (key, integer value). Every write is its own committed transaction, synced
// before SetInt returns, so a crash right after it cannot lose it.
#pragma once

#include <memory>
#include <string>

#include "engine/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace save {

class SqliteKeyValueStore : public engine::KeyValueStore {
  public:
    enum class OpenStatus {
        Ok,
        NotADatabase,  // not an SQLite file, or it fails the integrity check
        Unwritable,    // the file or its directory cannot be opened for writing
    };
    struct OpenResult {
        std::unique_ptr<SqliteKeyValueStore> store;  // set only when status is Ok
        OpenStatus status = OpenStatus::Ok;
        std::string reason;  // why it failed, for the log
    };

    // How long a write waits while another instance of the game holds the lock.
    static constexpr int kDefaultBusyTimeoutMs = 5000;

    // Opens or creates the database at `path` and checks it whole.
    static OpenResult Open(const std::string& path, int busyTimeoutMs = kDefaultBusyTimeoutMs);

    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    bool SetInt(std::string_view key, std::int32_t value) override;
    bool HasKey(std::string_view key) const override;
    std::vector<std::pair<std::string, std::int32_t>> Entries() const override;

    // Empty when the file passes SQLite's integrity check, else the first problem.
    std::string IntegrityProblem() const;
    const std::string& path() const { return path_; }

  private:
    SqliteKeyValueStore(sqlite3* db, std::string path);
    int PrepareStatements();  // an SQLite result code

    sqlite3* db_ = nullptr;
    std::string path_;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* entries_ = nullptr;
};

}  // namespace save
