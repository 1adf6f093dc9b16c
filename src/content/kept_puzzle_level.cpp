/*
 * Builds a level definition from a saved puzzle while leaving its picture unread. One shared
 * source does the loading; the definition's callback and the optional made function both hold it,
 * so whichever asks first pays for the read and the other gets the same level. The source lives as
 * long as either holder does.
 */
#include "content/kept_puzzle_level.h"

#include <memory>
#include <mutex>

#include "content/made_puzzle.h"
#include "engine/log.h"
#include "engine/media.h"
#include "generator/printed_picture.h"

namespace crease::content {

namespace {

// The kept puzzle's level, read once, on whichever thread asks first (the
// pictures are composed on a worker). It touches the file, not the store.
class KeptSource {
  public:
    KeptSource(save::KeptPuzzle kept, std::string path) : kept_(std::move(kept)), path_(std::move(path)) {}

    std::shared_ptr<const generator::Level> Level() {
        // Callers arriving together wait here until level_ is set, so reading it afterwards needs
        // no lock. The plain sheet used after a failed load is kept too; the file is not tried
        // again.
        std::call_once(once_, [this] { level_ = Read(); });
        return level_;
    }

  private:
    std::shared_ptr<const generator::Level> Read() const {
        generator::Level level;
        level.definition = kept_.puzzle.definition;
        const generator::SheetSize sheet = kept_.puzzle.sheet;
        const int width = save::KeptPuzzles::kPictureWidth;
        // This reason stands when there is no codec; otherwise LoadPictureFile is handed the
        // string for its own.
        std::string why = "no picture decoder is available";
        engine::ImageCodec* codec = engine::Media::Codec();
        std::optional<engine::Image> image =
            codec ? save::KeptPuzzles::LoadPictureFile(path_, kept_.pictureCrc, *codec, &why) : std::nullopt;
        if (image) {
            level.finished.width = image->width;
            level.finished.height = image->height;
            level.finished.rgba = std::move(image->rgba);
        } else {
            // Gone since the game started: a plain sheet rather than no level.
            engine::Log::Error("kept puzzle " + std::to_string(kept_.id) + ": " + why);
            level.finished = generator::Pixels(width, generator::SheetPictureHeight(sheet, width));
            // Opaque light grey: each fourth byte (i = 3, 7, 11) is alpha and gets 255, the colour
            // bytes 200.
            for (std::size_t i = 0; i < level.finished.rgba.size(); ++i)
                level.finished.rgba[i] = i % 4 == 3 ? 255 : 200;
        }
        // Derived from the finished picture and the definition, so both must be set first.
        level.printed = generator::PrintedPicture(level.finished, sheet, level.definition);
        return std::make_shared<const generator::Level>(std::move(level));
    }

    save::KeptPuzzle kept_;
    std::string path_;
    std::once_flag once_;
    std::shared_ptr<const generator::Level> level_;
};

}  // namespace

ImageProperties* BuildKeptPuzzleDefinition(engine::World& world, const save::KeptPuzzle& kept,
                                           const std::string& dataDir, SheetSize sheet, int indexOfMap,
                                           int pixelWidth, std::function<MadePuzzle()>* made) {
    auto source = std::make_shared<KeptSource>(kept, save::KeptPuzzles::PicturePath(dataDir, kept.id));
    MadePuzzle puzzle;
    puzzle.difficulty = kept.puzzle.difficulty;
    puzzle.seed = kept.puzzle.seed;
    // The captured puzzle has no level yet. A call fills in a copy, and may block on reading and
    // decoding the file.
    if (made)
        *made = [source, puzzle] {
            MadePuzzle p = puzzle;
            p.level = source->Level();
            return p;
        };
    // The saved definition goes in beside the callback, so the fold data is at hand without
    // loading the picture.
    return BuildMadePuzzleDefinition(world, puzzle, sheet, indexOfMap, pixelWidth,
                                     [source] { return source->Level(); }, kept.puzzle.definition);
}

}  // namespace crease::content
