/*
 * Stores the window's geometry as a small JSON object and reads it back. Both directions get the
 * file's path from the same helper, so they agree on the place. Loading checks each value before
 * using it: an unusable size rejects the whole file, while a bad position or fullscreen flag
 * merely falls back to a default.
 */
#include "app/window_memory.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/json_text.h"

namespace app {
namespace {

// Bounds the magnitude of sizes and positions alike, so that narrowing them to int loses nothing.
constexpr int kLargestSide = 16384;

std::string PathIn(const std::string& configDir) {
    return (std::filesystem::path(configDir) / kWindowFileName).string();
}

}  // namespace

std::optional<platform::WindowGeometry> LoadWindowGeometry(const std::string& configDir) {
    std::ifstream in(PathIn(configDir));
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json j = engine::ParseJsonText(text.str());
    if (!j.is_object()) return std::nullopt;
    // Gives nothing for a missing key, a fraction or a number out of range. Negative numbers pass,
    // since a position may be negative; sizes get their own test below.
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
    g.x = x.value_or(0);
    g.y = y.value_or(0);
    const auto full = j.find("fullscreen");
    g.fullscreen = full != j.end() && full->is_boolean() && full->get<bool>();
    return g;
}

bool SaveWindowGeometry(const std::string& configDir, const platform::WindowGeometry& geometry) {
    std::error_code ec;
    // A failure here shows up when the stream below cannot open its file; rename then sets ec
    // afresh before it is tested.
    std::filesystem::create_directories(configDir, ec);
    const nlohmann::json j = {{"x", geometry.x},
                              {"y", geometry.y},
                              {"width", geometry.width},
                              {"height", geometry.height},
                              {"fullscreen", geometry.fullscreen}};
    // Written beside and renamed over, so a crash never leaves half a file.
    const std::string path = PathIn(configDir);
    const std::string temporary = path + ".new";
    {
        // The inner scope closes the stream, and so flushes it, before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        if (!(out << j.dump(2) << "\n")) return false;
    }
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

}  // namespace app
