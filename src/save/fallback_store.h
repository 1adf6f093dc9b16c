// The store a run plays on when its progress file cannot be written (a full
// disk, a read-only or unreadable file, a link, a lock held too long): the
// values live in memory, starting from what could be read of the file, and
// the file is tried again at each write outside a batch and at the end. Once
// it opens, the values set in this run are saved to it and it takes over.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/key_value_store.h"
#include "save/sqlite_key_value_store.h"

namespace save {

class FallbackStore : public engine::MemoryKeyValueStore {
  public:
    using Opener = std::function<std::unique_ptr<SqliteKeyValueStore>()>;
    // `reopen` gives the file's store once it can be opened, else nullptr;
    // empty when trying again cannot help.
    explicit FallbackStore(Opener reopen = {}) : reopen_(std::move(reopen)) {}
    ~FallbackStore() override;

    // A value read from the file: known, but not set in this run.
    void Load(std::string_view key, std::int32_t value);
    // The file could not be read at start (unreadable, say), so this run
    // began from nothing: once the file opens, its progress is merged with
    // this run's instead of overwritten.
    void MergeWhenReopened() { merge_ = true; }

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    bool SetInt(std::string_view key, std::int32_t value) override;
    bool HasKey(std::string_view key) const override;
    bool RemoveKey(std::string_view key) override;
    std::vector<std::pair<std::string, std::int32_t>> Entries() const override;
    void BeginBatch() override;
    bool CommitBatch() override;
    bool Flush() override;
    bool CannotSave() const override;

    bool onDisk() const { return disk_ != nullptr; }

  private:
    // Opens the file if it can be opened now and saves this run's values there.
    bool TryDisk();

    Opener reopen_;
    std::unique_ptr<SqliteKeyValueStore> disk_;
    // None: removed in this run.
    std::map<std::string, std::optional<std::int32_t>, std::less<>> setThisRun_;
    int batchDepth_ = 0;
    bool merge_ = false;
};

// The value kept for `key` when the file holds `onFile` and a run that could
// not read it set `thisRun`: the further progress for progress keys (flags,
// counts, the level reached), the file's for the player's choices.
std::int32_t MergedValue(std::string_view key, std::int32_t onFile, std::int32_t thisRun);

}  // namespace save
