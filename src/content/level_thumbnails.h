// Small copies of the levels' printed and finished pictures for the
// level-select tiles (a completed level's tile shows its finished picture).
// Rendering the full-size pictures of sixty levels would take seconds, so the
// tiles get their own pictures, rendered once at tile size. The loading scene
// renders them ahead on a worker thread into a cache; a level whose picture is
// not in the cache is rendered when its tile first needs it.
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "content/level_pack.h"
#include "engine/texture.h"

namespace crease::content {

inline constexpr int kThumbnailWidth = 180;

struct Thumbnails {
    engine::Image printed;   // with the decoy strip, as the level starts
    engine::Image finished;  // as the level is won
};

// The pictures of one level at `pixelWidth` (falls back on the plain sheet
// when the picture cannot be loaded).
Thumbnails RenderThumbnail(const LevelEntry& level, SheetSize sheet,
                              const std::string& pictureDir, int pixelWidth = kThumbnailWidth);

// Whether the file a level's tile pictures are made from is there (the
// browser may still be fetching it); asking hurries it.
bool ThumbnailArrived(const LevelEntry& level, const std::string& pictureDir);

// Renders every level's thumbnail whose file is there into the cache, moving `progress` from
// `from` to `to`. Touches no engine state: safe on a worker thread.
void PrepareThumbnails(const LevelPack& pack, const std::string& pictureDir,
                       std::atomic<float>& progress, float from, float to);

// Takes a level's cached thumbnails out of the cache (each is used once).
std::optional<Thumbnails> TakeCachedThumbnail(int level);
void ClearThumbnailCache();

}  // namespace crease::content
