/*
 * Answers from an ordered map that can be searched with a string_view, so only SetInt builds a
 * string for the key.
 */
#include "engine/key_value_store.h"

namespace engine {

std::int32_t MemoryKeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool MemoryKeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), value);
    return true;
}

bool MemoryKeyValueStore::HasKey(std::string_view key) const {
    return values_.count(key) > 0;
}

bool MemoryKeyValueStore::RemoveKey(std::string_view key) {
    // Erasing a missing key does nothing and still reports success, as the key then reads as never
    // written.
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    return true;
}

std::vector<std::pair<std::string, std::int32_t>> MemoryKeyValueStore::Entries() const {
    return {values_.begin(), values_.end()};
}

}  // namespace engine
