/*
 * Copies the live preference entries into one JSON object, {} when there are none.
 */
#include "save/store_dump.h"

#include <nlohmann/json.hpp>

#include "engine/services.h"

namespace save {

nlohmann::json DumpStoredKeys() {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : engine::PlayerPrefs().Entries()) out[key] = value;
    return out;
}

}  // namespace save
