/*
 * Reads and writes the window's place as a small JSON object. Loading runs from a bounded read
 * through parsing to a check of each field, and gives nothing unless both sides are usable. Saving
 * makes the directory first, then replaces the whole file. The two share only the path and the key
 * names.
 */
#include "app/window_memory.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/file_access.h"
#include "engine/json_text.h"
#include "engine/log.h"

namespace app {
namespace {

// Limits sides and coordinates alike, so a negative position down to -16384 still loads.
constexpr int kLargestSide = 16384;

std::string PathIn(const std::string& configDir) {
    return (std::filesystem::path(configDir) / kWindowFileName).string();
}

}  // namespace

std::optional<platform::WindowGeometry> LoadWindowGeometry(const std::string& configDir) {
    // A few numbers: a file of more is not ours, a FIFO never ends.
    constexpr std::size_t kMaxBytes = 64 * 1024;
    const engine::FileRead read = engine::ReadRegularFile(PathIn(configDir), kMaxBytes);
    if (!read.ok) {
        // No file yet is an ordinary state, so only other failures are logged.
        if (!read.missing) engine::Log::Warning("window place not read: " + read.error);
        return std::nullopt;
    }
    const nlohmann::json j = engine::ParseJsonText(read.bytes);
    if (!j.is_object()) return std::nullopt;
    // Absent keys, other types (800.0 or a quoted 800) and out-of-range numbers all give nothing.
    // The range is tested before narrowing to int, so 4294968096 is refused instead of wrapping to
    // 800.
    auto whole = [&j](const char* key) -> std::optional<int> {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return std::nullopt;
        const long long v = it->get<long long>();
        if (v < -kLargestSide || v > kLargestSide) return std::nullopt;
        return static_cast<int>(v);
    };
    const auto w = whole("width"), h = whole("height"), x = whole("x"), y = whole("y");
    if (!w || !h || *w < 1 || *h < 1) return std::nullopt;
    platform::WindowGeometry g;
    g.width = *w;
    g.height = *h;
    // A bad position does not discard a good size; that coordinate becomes 0.
    g.x = x.value_or(0);
    g.y = y.value_or(0);
    const auto full = j.find("fullscreen");
    g.fullscreen = full != j.end() && full->is_boolean() && full->get<bool>();
    return g;
}

bool SaveWindowGeometry(const std::string& configDir, const platform::WindowGeometry& geometry,
                        std::string* error) {
    std::string why;
    if (!engine::MakePrivateDirectory(configDir, &why)) {
        if (error) *error = why;
        return false;
    }
    const nlohmann::json j = {{"x", geometry.x},
                              {"y", geometry.y},
                              {"width", geometry.width},
                              {"height", geometry.height},
                              {"fullscreen", geometry.fullscreen}};
    // A new file renamed over the old: a crash never leaves half a file, and
    // a link planted at the name is replaced, never written through.
    if (engine::ReplaceFile(PathIn(configDir), j.dump(2) + "\n", &why)) return true;
    if (error) *error = why;
    return false;
}

}  // namespace app
