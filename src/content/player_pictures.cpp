/*
 * Locates the player's picture folder and turns the first images in it into thumbnails.
 * PicturesFolder tries the environment, then passes the lines of the desktop's config file to
 * PicturesDirOfLine, then falls back to a folder under home. An empty string stands for no folder,
 * and ListPlayerPictures answers it with an empty list. Names are sorted and cut to the limit
 * before decoding starts, so a large folder costs a listing, not a read of every file.
 */
#include "content/player_pictures.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "content/made_puzzle.h"

namespace crease::content {

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool IsPictureName(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // non-ASCII bytes can have as plain char.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

}  // namespace

std::optional<std::string> PicturesDirOfLine(const std::string& line, const std::string& home) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    // The size test stops the opening quote from also counting as the closing one; without it the
    // length below would wrap round.
    if (line.rfind(kKey, 0) != 0 || line.size() < kKey.size() + 1 || line.back() != '"')
        return std::nullopt;
    const std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
    // The file holds a path, "$HOME/..." or absolute; nothing else is expanded.
    if (value.find('`') != std::string::npos || value.find("..") != std::string::npos)
        return std::nullopt;
    constexpr std::string_view kHome = "$HOME";
    if (value.rfind(kHome, 0) == 0) {
        const std::string rest = value.substr(kHome.size());
        // "$HOMER/x" leaves "R/x", which is another variable and is refused; a bare "$HOME" gives
        // home itself.
        if (home.empty() || (!rest.empty() && rest[0] != '/')) return std::nullopt;
        if (rest.find('$') != std::string::npos) return std::nullopt;
        return home + rest;
    }
    if (value.empty() || value[0] != '/' || value.find('$') != std::string::npos)
        return std::nullopt;
    return value;
}

std::string PicturesFolder() {
    if (std::string env = Env("XDG_PICTURES_DIR"); !env.empty() && env[0] == '/') return env;
    const std::string home = Env("HOME");
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/') config = home.empty() ? "" : home + "/.config";
    if (!config.empty()) {
        std::ifstream dirs(config + "/user-dirs.dirs");
        // A refused line does not end the search, and a missing file simply yields no lines.
        for (std::string line; std::getline(dirs, line);)
            if (std::optional<std::string> dir = PicturesDirOfLine(line, home)) return *dir;
    }
    return home.empty() ? "" : home + "/Pictures";
}

std::vector<PlayerPicture> ListPlayerPictures(const std::string& folder, int most, int side) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    if (folder.empty()) return {};
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.filename().string().rfind('.', 0) == 0 || !IsPictureName(p)) continue;
        // A failed check skips this entry only, since a successful increment clears ec again.
        if (!it->is_regular_file(ec)) continue;
        names.push_back(p.string());
    }
    std::sort(names.begin(), names.end());
    if (static_cast<int>(names.size()) > most) names.resize(static_cast<size_t>(std::max(0, most)));
    std::vector<PlayerPicture> out;
    for (const std::string& path : names) {
        PlayerPicture p;
        p.path = path;
        OutsidePicture read = ReadOutsidePicture(path);
        if (read.image && read.image->width > 0 && read.image->height > 0) {
            // Capped at 1, so small pictures are not enlarged. With side 256, 1024x512 scales by
            // 0.25 to 256x128.
            const float scale = std::min(1.0f, static_cast<float>(side) /
                                                   static_cast<float>(std::max(read.image->width,
                                                                               read.image->height)));
            // A very thin picture could truncate to zero: 4096x8 at side 256 gives a height of
            // 0.5, raised to 1.
            const int w = std::max(1, static_cast<int>(static_cast<float>(read.image->width) * scale));
            const int h = std::max(1, static_cast<int>(static_cast<float>(read.image->height) * scale));
            p.thumbnail = engine::Resized(*read.image, w, h);
        }
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace crease::content
