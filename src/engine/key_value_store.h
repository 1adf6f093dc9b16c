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

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
    // Returns false when the value could not be kept (the store says why in the log).
    virtual bool SetInt(std::string_view key, std::int32_t value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    // Every stored key with its value, sorted by key.
    virtual std::vector<std::pair<std::string, std::int32_t>> Entries() const = 0;
};

// Keeps values for the life of the process only.
class MemoryKeyValueStore : public KeyValueStore {
  public:
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    bool SetInt(std::string_view key, std::int32_t value) override;
    bool HasKey(std::string_view key) const override;
    std::vector<std::pair<std::string, std::int32_t>> Entries() const override;

  private:
    std::map<std::string, std::int32_t, std::less<>> values_;
};

}  // namespace engine
