#include "content/level_library.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "content/finished_picture.h"
#include "content/level_object.h"
#include "content/level_thumbnails.h"
#include "content/pictures_ahead.h"
#include "content/staged_pictures.h"
#include "engine/late_files.h"
#include "engine/log.h"
#include "rules/image_properties.h"

namespace crease::content {

const char* PictureFileProblem(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return "is missing";
    // When the size cannot be read, file_size returns a huge value rather than 0, so ec has to be
    // tested as well.
    if (std::filesystem::file_size(path, ec) == 0 || ec) return "is empty";
    if (!std::ifstream(path, std::ios::binary)) return "cannot be read";
    return nullptr;
}

int PictureWidthForScreen(int screenWidth) {
    return std::clamp(screenWidth * 5 / 6, 256, kStagedPictureWidths.back());
}

int PictureWidthForSheet(float sheetPixels) {
    return std::clamp(static_cast<int>(std::lround(sheetPixels)), 256, kStagedPictureWidths.back());
}

std::string LevelPictureFile(const LevelEntry& level, const LibraryOptions& options) {
    if (level.svg.empty()) return {};
    return options.pictureDir + "/" + StagedLayerFile(level, StagedWidthFor(options.pixelWidth));
}

bool LevelPictureArrived(const LevelEntry& level, const LibraryOptions& options) {
    const std::string path = LevelPictureFile(level, options);
    if (path.empty() || engine::FileArrived(path)) return true;
    engine::HurryFile(path);
    return false;
}

// Pixels only, so that it may run on a worker; the log line and the textures
// wait for the main loop.
ImageProperties::PutPictures ComposePictures(const LevelEntry& e, SheetSize sheet,
                                             const LibraryOptions& options, bool special) {
    std::string error;
    auto finished = ComposeFinishedPicture(e, sheet, options.pictureDir, options.pixelWidth, &error);
    const bool failed = !finished;
    if (failed)  // shown as a plain sheet; the level still plays
        finished = LayOnBackground(e, sheet, nullptr, options.pixelWidth);
    auto pictures = std::make_shared<LevelPictures>(
        ComposeLevelPictures(*finished, sheet, e.Answer(), e.decoy, kPaperBack, options.pixelWidth));
    AddScreenCopies(*pictures, special);
    // Measured here, off the main loop, for the answer the level is built with.
    LevelPictures::FarFolds far{e.Answer().point1, e.Answer().point2()};
    for (int i = 0; i < 2; ++i)
        far.showsPicture[i] = ImageProperties::FarFoldShowsPicture(
            pictures->printed, pictures->finished, sheet.W, sheet.H, far.point1, far.point2,
            i == 0);
    pictures->farFolds = far;
    return [pictures, sheet, failed, error, level = e.level](ImageProperties& d) {
        if (failed)
            engine::Log::Error("level " + std::to_string(level) +
                               ": picture: " + engine::QuotedExcerpt(error, 300));
        ApplyLevelPictures(d, sheet, std::move(*pictures));
    };
}

std::vector<ImageProperties*> BuildLevelDefinitions(engine::World& world, const LevelPack& pack,
                                                    const LibraryOptions& options,
                                                    std::vector<std::string>* errors) {
    std::vector<ImageProperties*> out;
    for (const LevelEntry& e : pack.levels) {
        const std::string path = LevelPictureFile(e, options);
        // A picture still on its way is checked when it is read.
        const bool checked = !path.empty() && engine::FileArrived(path);
        if (const char* problem = checked ? PictureFileProblem(path) : nullptr) {
            if (errors)
                errors->push_back(engine::QuotedExcerpt(path, 200) + ": level " +
                                  std::to_string(e.level) + ": picture " + problem);
            continue;
        }
        LevelDefinitionSpec spec;
        spec.indexOfMap = e.level;
        spec.keyword = e.keyword;
        spec.sheet = pack.sheet;
        spec.answer = e.Answer();
        spec.isBrightMap = e.isBrightMap;
        ImageProperties* def = BuildLevelDefinition(world, spec);
        // The layer of the width of now: a window resized since the start
        // gets pictures for its new size from the next level on.
        if (!path.empty())
            def->picturesArrived = [e, options] { return LevelPictureArrived(e, options.Now()); };
        // Pixels only, so that it may run on a worker; the log line and the
        // textures wait for the main loop.
        def->composePictures = [e, sheet = pack.sheet,
                                options](bool special) -> ImageProperties::PutPictures {
            const LibraryOptions now = options.Now();
            if (auto ahead = TakePicturesMadeAhead(e.level, special, now)) return std::move(*ahead);
            return ComposePictures(e, sheet, now, special);
        };
        // The tile pictures: from the loading scene's cache, or rendered now.
        def->prepareThumbnail = [e, sheet = pack.sheet, options](ImageProperties& d) {
            std::optional<Thumbnails> images = TakeCachedThumbnail(e.level);
            if (!images) {
                if (!ThumbnailArrived(e, options.pictureDir)) return false;
                images = RenderThumbnail(e, sheet, options.pictureDir);
            }
            const engine::Vector2 size{static_cast<float>(images->printed.width),
                                       static_cast<float>(images->printed.height)};
            d.Thumbnail = {engine::MakeTexture(std::move(images->printed)), size};
            d.FinishedThumbnail = {engine::MakeTexture(std::move(images->finished)), size};
            return true;
        };
        def->releasePictures = [](ImageProperties& d) { ReleaseLevelPictures(d); };
        out.push_back(def);
    }
    return out;
}

}  // namespace crease::content
