// The window's size, position and fullscreen state, kept between runs in
// window.json in the config directory (not in the progress store: it belongs
// to this desktop, not to the player's progress).
#pragma once

#include <optional>
#include <string>

#include "platform/backends.h"

namespace app {

inline constexpr const char* kWindowFileName = "window.json";

// The remembered geometry in `configDir`/window.json; nothing when the file
// is missing, unreadable or holds no usable size.
std::optional<platform::WindowGeometry> LoadWindowGeometry(const std::string& configDir);
// Writes `configDir`/window.json (creating the directory, the player's
// alone), replacing a link there instead of following it; false on failure,
// with the reason in `error`.
bool SaveWindowGeometry(const std::string& configDir, const platform::WindowGeometry& geometry,
                        std::string* error = nullptr);

}  // namespace app
