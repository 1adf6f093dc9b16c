// The stored keys for the app's state dump.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace save {

// Every key in engine::PlayerPrefs() with its value: {"PlayingMap": 3, ...}.
nlohmann::json DumpStoredKeys();

}  // namespace save
