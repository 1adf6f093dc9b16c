#include "save/data_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/file_access.h"

namespace save {
namespace {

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

}  // namespace

std::string ResolveDataDirectory(const std::string& overrideDir) {
    std::string dir = ChooseDirectory(overrideDir);
    if (!dir.empty()) {
        std::string ignored;
        engine::MakePrivateDirectory(dir, &ignored);
    }
    return dir;
}

}  // namespace save
