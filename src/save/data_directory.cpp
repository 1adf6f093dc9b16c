/*
 * Finds the folders for the game's data and the player's pictures from environment variables, the
 * password database and the xdg-user-dirs file. Each public function tries its sources in a fixed
 * order and takes the first usable one; an empty string means a source had no answer.
 * ResolveDataDirectory also creates its folder, while PicturesDirectory only names one.
 */
#include "save/data_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/file_access.h"

namespace save {
namespace {

// getenv gives null for an unset variable, which a std::string must not be built from; unset and
// empty look the same to callers.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeDirectory() {
    if (std::string home = Environment("HOME"); !home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return {};
}

std::string ChooseDirectory(const std::string& overrideDir) {
    if (!overrideDir.empty()) return overrideDir;
    // Relative values of XDG_DATA_HOME are invalid and must be ignored.
    if (std::string xdg = Environment("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
        return (std::filesystem::path(xdg) / "crease").string();
    if (std::string home = HomeDirectory(); !home.empty())
        return (std::filesystem::path(home) / ".local" / "share" / "crease").string();
    return {};
}

// XDG_PICTURES_DIR="$HOME/Pictures" as xdg-user-dirs writes it.
std::string PicturesFromUserDirs(const std::string& home) {
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty() || config.front() != '/') config = home.empty() ? "" : home + "/.config";
    if (config.empty()) return {};
    engine::FileRead read = engine::ReadRegularFile(config + "/user-dirs.dirs", 64 * 1024);
    if (!read.ok) return {};
    std::size_t at = 0;
    while (at < read.bytes.size()) {
        std::size_t end = read.bytes.find('\n', at);
        if (end == std::string::npos) end = read.bytes.size();
        std::string line = read.bytes.substr(at, end - at);
        // For a last line without a newline this steps past the size and ends the loop.
        at = end + 1;
        constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
        // The key ends in a quote itself, so the extra character makes sure the closing quote is
        // another one; otherwise the length below would wrap around.
        if (line.rfind(kKey, 0) != 0 || line.size() < kKey.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
        // Dropping five characters keeps the slash: "$HOME/Pictures" with home "/home/player"
        // becomes "/home/player/Pictures".
        if (value.rfind("$HOME/", 0) == 0 && !home.empty()) value = home + value.substr(5);
        if (!value.empty() && value.front() == '/') return value;
    }
    return {};
}

}  // namespace

std::string PicturesDirectory() {
    if (std::string xdg = Environment("XDG_PICTURES_DIR"); !xdg.empty() && xdg.front() == '/') return xdg;
    const std::string home = HomeDirectory();
    if (std::string fromFile = PicturesFromUserDirs(home); !fromFile.empty()) return fromFile;
    return home.empty() ? std::string() : home + "/Pictures";
}

std::string ResolveDataDirectory(const std::string& overrideDir) {
    std::string dir = ChooseDirectory(overrideDir);
    if (!dir.empty()) {
        std::string ignored;
        engine::MakePrivateDirectory(dir, &ignored);
    }
    return dir;
}

}  // namespace save
