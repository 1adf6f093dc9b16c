/*
 * Probes candidate directories in order and returns the first that passes one shared test, a
 * regular levels.json inside. A directory that merely exists does not count.
 */
#include "content/asset_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace crease::content {

namespace fs = std::filesystem;

namespace {
#ifdef CREASE_ASSETS_FROM_BINARY
constexpr const char* kInstalledAssetsFromBinary = CREASE_ASSETS_FROM_BINARY;
#else
constexpr const char* kInstalledAssetsFromBinary = "../share/games/crease/assets";
#endif
// With the error_code overload, a path that cannot be examined counts as false instead of
// throwing.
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
    // An override is final: without levels.json the result is empty and nothing else is tried. An
    // unsuitable CREASE_ASSETS falls through to the candidates below.
    if (!overrideDir.empty()) return HoldsAssets(overrideDir) ? overrideDir : std::string();
    if (const char* env = std::getenv("CREASE_ASSETS"); env && HoldsAssets(env)) return env;
    const fs::path exe = ExecutableDir();
    // The build folder, a folder beside it, then the installed data folder.
    for (const fs::path& candidate :
         {exe / "assets", exe / ".." / "assets", exe / kInstalledAssetsFromBinary})
        if (HoldsAssets(candidate)) return fs::weakly_canonical(candidate).string();
    return {};
}

}  // namespace crease::content
