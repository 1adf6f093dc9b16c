#include "platform/sdl/desktop_platform.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

std::string EnsureDirectory(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);  // a failure shows when the file is written
    return dir;
}

std::string UnderHome(const char* xdg, const char* home, const char* fallback) {
    // XDG paths must be absolute to count.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/crease";
    const std::string base = home && *home ? home : "/tmp";
    return base + fallback;
}

}  // namespace

std::string LanguageFromLocale(const std::string& locale) {
    std::string lang;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lang.size() < 2 || lang.size() > 3 || lang == "c" || lang == "posix") return "";
    return lang;
}

std::string DefaultDataDirectory(const char* xdgDataHome, const char* home) {
    return UnderHome(xdgDataHome, home, "/.local/share/crease");
}

std::string DefaultCacheDirectory(const char* xdgCacheHome, const char* home) {
    return UnderHome(xdgCacheHome, home, "/.cache/crease");
}

std::string DefaultConfigDirectory(const char* xdgConfigHome, const char* home) {
    return UnderHome(xdgConfigHome, home, "/.config/crease");
}

DesktopPlatform::DesktopPlatform(std::string dataDir)
    : dataDir_(dataDir.empty()
                   ? DefaultDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                   : std::move(dataDir)),
      cacheDir_(DefaultCacheDirectory(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"))) {}

std::string DesktopPlatform::SystemLanguage() const {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string lang = locales[0].language ? LanguageFromLocale(locales[0].language) : "";
        SDL_free(locales);
        if (!lang.empty()) return lang;
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        const std::string lang = LanguageFromLocale(value);
        if (!lang.empty()) return lang;
    }
    return "en";
}

std::string DesktopPlatform::DataDirectory() const {
    return EnsureDirectory(dataDir_);
}
std::string DesktopPlatform::CacheDirectory() const {
    return EnsureDirectory(cacheDir_);
}

bool DesktopPlatform::OpenURL(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace platform
