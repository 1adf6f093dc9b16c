// The persistent key-value store: 32-bit signed integers under string keys,
// with a default for a key that was never written.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// What the player is told once at start about the saved progress found.
enum class StoreWarning {
    None,
    ProgressRecovered,         // the file was damaged; what could be read was kept
    ProgressNotRecovered,      // the file was damaged and nothing could be read
    RecentProgressUnreadable,  // the journal of the latest saves was damaged
};

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
    // The value is kept and reads back whatever happens; returns false when it
    // could not be saved for later runs yet (the store says why in the log).
    virtual bool SetInt(std::string_view key, std::int32_t value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    // Forgets `key`: it reads as never written. Returns false, as SetInt does,
    // when that could not be saved yet.
    virtual bool RemoveKey(std::string_view key) = 0;
    // Every stored key with its value, sorted by key.
    virtual std::vector<std::pair<std::string, std::int32_t>> Entries() const = 0;

    // Writes between BeginBatch and the matching CommitBatch are saved
    // together or not at all. Batches nest; the outermost commit saves.
    // CommitBatch returns false when the batch could not be saved yet.
    virtual void BeginBatch() {}
    virtual bool CommitBatch() { return true; }
    // Tries again to save what could not be saved; true when nothing is left.
    virtual bool Flush() { return true; }
    // True while values set in this run would be lost at exit.
    virtual bool CannotSave() const { return false; }

    // Set by whoever opened the store, read by the screen that tells it.
    StoreWarning startWarning() const { return startWarning_; }
    void SetStartWarning(StoreWarning warning) { startWarning_ = warning; }

  private:
    StoreWarning startWarning_ = StoreWarning::None;
};

// Begins a batch on `store` and commits it when it goes out of scope.
class KeyValueBatch {
  public:
    explicit KeyValueBatch(KeyValueStore& store) : store_(store) { store_.BeginBatch(); }
    ~KeyValueBatch() { store_.CommitBatch(); }
    KeyValueBatch(const KeyValueBatch&) = delete;
    KeyValueBatch& operator=(const KeyValueBatch&) = delete;

  private:
    KeyValueStore& store_;
};

// Keeps values for the life of the process only.
class MemoryKeyValueStore : public KeyValueStore {
  public:
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    bool SetInt(std::string_view key, std::int32_t value) override;
    bool HasKey(std::string_view key) const override;
    bool RemoveKey(std::string_view key) override;
    std::vector<std::pair<std::string, std::int32_t>> Entries() const override;

  private:
    std::map<std::string, std::int32_t, std::less<>> values_;
};

}  // namespace engine
