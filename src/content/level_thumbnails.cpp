/*
 * Renders tile-size pictures of levels and holds them in one mutex-guarded map from level number
 * to pictures until a tile takes them. PrepareThumbnails fills the map on a worker;
 * TakeCachedThumbnail moves an entry out, and nullopt tells the caller to render it itself, once
 * ThumbnailArrived reports that the file is there.
 */
#include "content/level_thumbnails.h"

#include <map>
#include <mutex>

#include "content/finished_picture.h"
#include "content/level_picture.h"
#include "content/staged_pictures.h"
#include "engine/late_files.h"

namespace crease::content {

namespace {
// Guards the map behind Cache(): take it before calling Cache() and hold it while any iterator or
// reference into the map is in use.
std::mutex g_mutex;
std::map<int, Thumbnails>& Cache() {
    static std::map<int, Thumbnails> cache;
    return cache;
}
}  // namespace

Thumbnails RenderThumbnail(const LevelEntry& level, SheetSize sheet, const std::string& pictureDir,
                           int pixelWidth) {
    std::string error;
    auto finished = ComposeFinishedPicture(level, sheet, pictureDir, pixelWidth, &error);
    if (!finished) finished = LayOnBackground(level, sheet, nullptr, pixelWidth);
    LevelPictures pictures = ComposeLevelPictures(*finished, sheet, level.Answer(), level.decoy,
                                                  kPaperBack, pixelWidth);
    return {std::move(pictures.printed), std::move(pictures.finished)};
}

bool ThumbnailArrived(const LevelEntry& level, const std::string& pictureDir) {
    // A level without clip art has no file to wait for.
    if (level.svg.empty()) return true;
    const std::string path = pictureDir + "/" + StagedLayerFile(level, StagedWidthFor(kThumbnailWidth));
    if (engine::FileArrived(path)) return true;
    engine::HurryFile(path);
    return false;
}

void PrepareThumbnails(const LevelPack& pack, const std::string& pictureDir,
                       std::atomic<float>& progress, float from, float to) {
    const size_t n = pack.levels.size();
    for (size_t i = 0; i < n; ++i) {
        const LevelEntry& e = pack.levels[i];
        // One still on its way is made when its tile first shows.
        if (e.svg.empty() ||
            engine::FileArrived(pictureDir + "/" + StagedLayerFile(e, StagedWidthFor(kThumbnailWidth)))) {
            Thumbnails image = RenderThumbnail(e, pack.sheet, pictureDir);
            // Locked only for the store, after the slow render, so a tile taking another level's
            // pictures does not wait for it.
            std::lock_guard lock(g_mutex);
            Cache()[e.level] = std::move(image);
        }
        // Skipped levels count too, so the bar still ends at `to`: with four levels from 0.2 to
        // 0.6, the first brings it to 0.3.
        progress.store(from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(n));
    }
}

std::optional<Thumbnails> TakeCachedThumbnail(int level) {
    std::lock_guard lock(g_mutex);
    auto it = Cache().find(level);
    if (it == Cache().end()) return std::nullopt;
    Thumbnails image = std::move(it->second);
    Cache().erase(it);
    return image;
}

void ClearThumbnailCache() {
    std::lock_guard lock(g_mutex);
    Cache().clear();
}

}  // namespace crease::content
