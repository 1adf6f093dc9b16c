// The machine's answers on a desktop: language, directories, opening links.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform.h"

namespace platform {

class DesktopPlatform : public engine::Platform {
  public:
    // `dataDir` overrides the default data directory (the --data-dir flag).
    explicit DesktopPlatform(std::string dataDir);
    std::string SystemLanguage() const override;  // the first of SystemLanguages(), else "en"
    std::vector<std::string> SystemLanguages() const override;
    std::string DataDirectory() const override;  // created on first use
    std::string CacheDirectory() const override;
    bool OpenURL(const std::string& url) override;

  private:
    std::string dataDir_;
    std::string cacheDir_;
};

// "de_DE.UTF-8" → "de", "pt-BR" → "pt"; empty for "C", "POSIX" or nonsense.
std::string LanguageFromLocale(const std::string& locale);

// The player's languages, most wanted first, without repeats: the LANGUAGE
// list (unless the messages locale is C), then the messages locale (the first
// of LC_ALL, LC_MESSAGES, LANG that is set). `get` reads one variable.
using EnvironmentLookup = std::function<const char*(const char*)>;
std::vector<std::string> LanguagesFromEnvironment(const EnvironmentLookup& get);

// $HOME, else the account's home from the password database; empty if neither.
std::string HomeDirectory();

// The directory rules, as pure functions of the environment values.
std::string DefaultDataDirectory(const char* xdgDataHome, const char* home);
std::string DefaultCacheDirectory(const char* xdgCacheHome, const char* home);
std::string DefaultConfigDirectory(const char* xdgConfigHome, const char* home);

}  // namespace platform
