#include "content/asset_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace crease::content {

namespace fs = std::filesystem;

namespace {
bool HoldsAssets(const fs::path& dir) {
    std::error_code ec;
    return !dir.empty() && fs::is_regular_file(dir / "levels.json", ec);
}
fs::path ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}
}  // namespace

std::string FindAssetDirectory(const std::string& overrideDir) {
    if (!overrideDir.empty()) return HoldsAssets(overrideDir) ? overrideDir : std::string();
    if (const char* env = std::getenv("CREASE_ASSETS"); env && HoldsAssets(env)) return env;
    const fs::path exe = ExecutableDir();
    for (const fs::path& candidate :
         {exe / "assets", exe / ".." / "assets", exe / ".." / "share" / "crease" / "assets"})
        if (HoldsAssets(candidate)) return fs::weakly_canonical(candidate).string();
    return {};
}

}  // namespace crease::content
