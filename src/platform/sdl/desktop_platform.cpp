#include "platform/sdl/desktop_platform.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/file_access.h"

namespace platform {
namespace {

std::string EnsureDirectory(const std::string& dir) {
    std::string ignored;  // a failure shows when the file is written
    if (!dir.empty()) engine::MakePrivateDirectory(dir, &ignored);
    return dir;
}

std::string UnderHome(const char* xdg, const char* home, const char* fallback) {
    // XDG paths must be absolute to count.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/crease";
    if (!home || !*home) return "";  // nowhere of the player's own: the store keeps it in memory
    return home + std::string(fallback);
}

const char* Env(const char* name) {
    return std::getenv(name);
}

}  // namespace

std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // Without HOME (a service, `env -i`), the account's own home.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return "";
}

std::vector<std::string> LanguagesFromEnvironment(const EnvironmentLookup& get) {
    // The locale that decides messages: the first of these that is set.
    std::string messages;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = get(var); value && *value) {
            messages = value;
            break;
        }
    std::vector<std::string> languages;
    auto add = [&](const std::string& locale) {
        const std::string lang = LanguageFromLocale(locale);
        if (!lang.empty() && std::find(languages.begin(), languages.end(), lang) == languages.end())
            languages.push_back(lang);
    };
    // LANGUAGE lists the player's languages in order; as in gettext, it is
    // not read when the messages locale is C (or unset).
    const bool plainC = LanguageFromLocale(messages).empty();
    if (const char* list = get("LANGUAGE"); list && !plainC) {
        std::string entry;
        for (const char* c = list;; ++c) {
            if (*c == ':' || *c == '\0') {
                add(entry);
                entry.clear();
                if (!*c) break;
            } else {
                entry += *c;
            }
        }
    }
    add(messages);
    return languages;
}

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
                   ? DefaultDataDirectory(std::getenv("XDG_DATA_HOME"), HomeDirectory().c_str())
                   : std::move(dataDir)),
      cacheDir_(DefaultCacheDirectory(std::getenv("XDG_CACHE_HOME"), HomeDirectory().c_str())) {}

// SDL's own list puts LANG before LANGUAGE and never reads LC_ALL or
// LC_MESSAGES, so the environment is read here in the order POSIX gives.
std::vector<std::string> DesktopPlatform::SystemLanguages() const {
    return LanguagesFromEnvironment(Env);
}

std::string DesktopPlatform::SystemLanguage() const {
    const std::vector<std::string> languages = SystemLanguages();
    return languages.empty() ? "en" : languages.front();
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
