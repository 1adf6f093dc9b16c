/*
 * Keeps one level's composed pictures between the worker that makes them and the definition that
 * takes them. A mutex guards the single slot, and an empty `put` marks it as free.
 */
#include "content/pictures_ahead.h"

#include <mutex>

namespace crease::content {

namespace {

struct MadeAhead {
    int level = 0;
    bool special = false;
    LibraryOptions options;
    ImageProperties::PutPictures put;
};

std::mutex g_mutex;
MadeAhead& Store() {
    static MadeAhead store;
    return store;
}

}  // namespace

void PreparePicturesAhead(const LevelPack& pack, const LibraryOptions& options, int level,
                          bool special) {
    // Levels count from 1; a number outside the pack leaves the store as it was.
    if (level < 1 || level > static_cast<int>(pack.levels.size())) return;
    const LevelEntry& e = pack.levels[static_cast<size_t>(level - 1)];
    // One whose picture is still on its way waits for it when it opens (and
    // the asking puts it first).
    if (!LevelPictureArrived(e, options)) return;
    // Composed before the lock is taken, so a taker never waits for the slow part.
    MadeAhead made{level, special, options, ComposePictures(e, pack.sheet, options, special)};
    std::lock_guard lock(g_mutex);
    Store() = std::move(made);
}

std::optional<ImageProperties::PutPictures> TakePicturesMadeAhead(int level, bool special,
                                                                 const LibraryOptions& options) {
    MadeAhead taken;
    {
        std::lock_guard lock(g_mutex);
        if (!Store().put) return std::nullopt;
        taken = std::move(Store());
        // Reset explicitly, as a moved-from `put` need not test as empty.
        Store() = {};
    }
    // The slot is already emptied, so a mismatch drops the pictures, and they are freed outside
    // the lock.
    if (taken.level != level || taken.special != special ||
        taken.options.pictureDir != options.pictureDir ||
        taken.options.pixelWidth != options.pixelWidth)
        return std::nullopt;
    return std::move(taken.put);
}

}  // namespace crease::content
