/*
 * Turns a picture file into a playable level and a level back into a file. ReadOutsidePicture
 * checks and decodes the file; MakePuzzleFromFile then takes the puzzle a PNG already holds, or
 * has the generator make one from the pixels with a seed hashed from the file's bytes.
 * SaveSharedPuzzle writes the form that OpenSharedPuzzle reads back. BuildMadePuzzleDefinition
 * wraps a level as a definition whose pictures are composed only when its callbacks run. The level
 * is held const behind a shared pointer, so those callbacks copy its pixels and never change them.
 */
#include "content/made_puzzle.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "content/level_object.h"
#include "engine/file_access.h"
#include "generator/proof.h"
#include "puzzle_file/finished_picture.h"
#include "puzzle_file/shared_puzzle.h"
#include "engine/media.h"
#include "rules/image_properties.h"
#include "services/downloaded_picture.h"

namespace crease::content {

namespace {

// FNV-1a, 64 bits: xor first, then multiply, wrapping modulo 2^64. The result seeds the generator,
// so another hash or order here would give the same file a different puzzle.
std::uint64_t Fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

// Takes the image by value so that a caller who moves it in hands over the pixel buffer without a
// copy.
generator::Pixels PixelsOf(engine::Image image) {
    generator::Pixels p;
    p.width = image.width;
    p.height = image.height;
    p.rgba = std::move(image.rgba);
    return p;
}

// A picture with see-through parts (a logo, a cut-out) is printed on white
// paper: its clear pixels would otherwise read as black.
void PrintOnWhite(generator::Pixels& p) {
    // Blends each colour byte with white by its alpha; the 127 rounds the division to the nearest
    // value. Black at alpha 128 gives (0 + 255 * 127 + 127) / 255 = 127, and at alpha 0 it gives
    // 255.
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        const unsigned a = p.rgba[i + 3];
        if (a == 255) continue;
        for (size_t c = 0; c < 3; ++c)
            p.rgba[i + c] = static_cast<std::uint8_t>((p.rgba[i + c] * a + 255u * (255u - a) + 127u) / 255u);
        p.rgba[i + 3] = 255;
    }
}

// Copies the pixels, since the source belongs to a const level that others may still hold.
engine::Image ImageOf(const generator::Pixels& p) {
    engine::Image i;
    i.width = p.width;
    i.height = p.height;
    i.rgba = p.rgba;
    return i;
}

Decoy DecoyOf(generator::Decoy d) {
    // There is no default, so a compiler can warn when an enumerator is added; Mirror, like any
    // value not listed, leaves the switch and is returned below.
    switch (d) {
        case generator::Decoy::Repeat:
            return Decoy::Repeat;
        case generator::Decoy::Stretch:
            return Decoy::Stretch;
        case generator::Decoy::Mirror:
            break;
    }
    return Decoy::Mirror;
}

AnswerGeometry AnswerOf(const generator::Definition& d) {
    AnswerGeometry a;
    a.point1 = {d.point1.x, d.point1.y};
    a.angle = d.angle;
    a.distance = d.distance;
    const generator::Vector2 n = generator::AnswerNormal(d);
    a.normal = {n.x, n.y};
    return a;
}

// The shared puzzle a PNG holds, played as it was shared: its printed picture
// as the file shows it, its finished picture read back from that. False,
// with the reason, for any PNG that is not a whole, unchanged shared puzzle.
bool OpenSharedPuzzle(const std::vector<std::uint8_t>& bytes, generator::Pixels& printed, MadePuzzle& out,
                      std::string* why) {
    // The same caps that ReadOutsidePicture applied to the file.
    puzzle_file::FileLimits limits;
    limits.maxBytes = kMaxOutsidePictureBytes;
    limits.maxSide = kMaxOutsidePictureSide;
    limits.maxPixels = kMaxOutsidePicturePixels;
    const generator::SheetSize sheet;
    const puzzle_file::Opened opened = puzzle_file::OpenPuzzle(puzzle_file::InspectFile(bytes, limits), printed, sheet);
    if (!opened.puzzle) {
        *why = opened.reason;
        return false;
    }
    // One pixel of difference is let through for rounding of the height; anything more means the
    // picture would not fit the sheet the definition is written for.
    if (std::abs(printed.height - generator::SheetPictureHeight(sheet, printed.width)) > 1) {
        *why = "its picture is not the sheet's shape";
        return false;
    }
    const generator::Definition& d = opened.puzzle->definition;
    // The checksum shows the file is as it was written, not who wrote it:
    // the answer must still win on the paper along both lines.
    for (int line = 1; line <= 2; ++line)
        if (!generator::PlayAlongLine(d, sheet, line).won) {
            *why = "its puzzle cannot be won";
            return false;
        }
    generator::Level level;
    level.definition = d;
    // Must come before the move in the next statement, which empties `printed`. Every failing
    // return lies above, so a refused PNG leaves the caller its pixels to play as a plain picture,
    // and `out` untouched.
    level.finished = puzzle_file::FinishedFromPrinted(printed, sheet, d);
    level.printed = std::move(printed);
    out.level = std::make_shared<const generator::Level>(std::move(level));
    out.difficulty = opened.puzzle->difficulty;
    out.seed = opened.puzzle->seed;
    out.shared = true;
    return true;
}

}  // namespace

const char* PictureRefusalName(PictureRefusal why) {
    switch (why) {
        case PictureRefusal::None:
            return "none";
        case PictureRefusal::Unreadable:
            return "unreadable";
        case PictureRefusal::Unsupported:
            return "unsupported";
        case PictureRefusal::TooBig:
            return "too big";
        case PictureRefusal::Damaged:
            return "damaged";
        case PictureRefusal::TooSmall:
            return "too small";
        case PictureRefusal::TooPlain:
            break;
    }
    return "too plain";
}

OutsidePicture ReadOutsidePicture(const std::string& path) {
    OutsidePicture out;
    // Fills in the reason and returns a copy of `out`. The image is still unset at each refusal,
    // and that is what callers test.
    auto refuse = [&](PictureRefusal kind, const std::string& why) {
        out.why = kind;
        out.refusal = "This picture cannot be made into a puzzle: " + why + ".";
        return out;
    };
    using enum PictureRefusal;
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse(Unreadable, "the file cannot be read");
    // The size is taken from the end of the file first, so that an oversized file is refused
    // before any memory is set aside for it.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0) return refuse(Unreadable, "the file is empty");
    if (static_cast<std::uint64_t>(size) > kMaxOutsidePictureBytes)
        return refuse(TooBig, "the file is larger than 32 MB");
    in.seekg(0);
    out.bytes.resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(out.bytes.data()), size);
    if (!in) return refuse(Unreadable, "the file cannot be read");
    engine::ImageCodec* codec = engine::Media::Codec();
    if (!codec) return refuse(Unsupported, "no picture decoder is available");
    // Reads only the declared format and size, so the pixel caps below apply before the decoder
    // allocates anything for the picture.
    const std::optional<services::PictureHeader> header = services::ReadPictureHeader(out.bytes);
    if (!header) return refuse(Unsupported, "it is not a PNG or JPEG picture");
    // Multiplied in 64 bits, because two large declared sides can overflow 32: 65536 x 65536 is
    // 2^32. Both caps are needed: 6000 x 4000 is exactly 24,000,000 and passes, while 9000 x 1000
    // has few pixels but too long a side.
    if (std::int64_t{header->width} * header->height > kMaxOutsidePicturePixels ||
        header->width > kMaxOutsidePictureSide || header->height > kMaxOutsidePictureSide)
        return refuse(TooBig, "it is " + std::to_string(header->width) + " x " +
                                  std::to_string(header->height) + " pixels, more than 24 megapixels");
    services::PictureLimits limits;
    limits.maxSide = kMaxOutsidePictureSide;
    limits.maxPixels = kMaxOutsidePicturePixels;
    std::string why;
    out.image = services::DecodeDownloadedPicture(*codec, out.bytes, limits, &why);
    if (!out.image) return refuse(Damaged, "it is damaged (" + why + ")");
    out.png = header->format == services::PictureFormat::Png;
    // Hashes the file, not the decoded pixels, so the same picture saved anew with other bytes
    // gets its own seed.
    out.seed = Fnv1a(out.bytes);
    return out;
}

// Runs in a fixed order: read, try the PNG as a shared puzzle, then generate. On refusal `level`
// stays null and `why` and `refusal` say what happened.
MadePuzzle MakePuzzleFromFile(const std::string& path, generator::Difficulty difficulty) {
    MadePuzzle out;
    out.source = path;
    out.difficulty = difficulty;
    OutsidePicture picture = ReadOutsidePicture(path);
    if (!picture.image) {
        out.why = picture.why;
        out.refusal = picture.refusal;
        return out;
    }
    generator::Pixels pixels = PixelsOf(std::move(*picture.image));
    if (picture.png) {
        std::string notShared;
        // On success `out` already has the file's own level, difficulty and seed, so nothing below
        // may run.
        if (OpenSharedPuzzle(picture.bytes, pixels, out, &notShared)) return out;
        out.plainPictureNote = "This picture is played as a plain picture: " + notShared + ".";
    }
    out.seed = picture.seed;
    // Only after the shared puzzle attempt, which has to see the pixels as the file holds them
    // because its checksum is matched against them.
    PrintOnWhite(pixels);
    generator::Generated g = generator::Generate(std::move(pixels), difficulty, out.seed);
    if (!g.level) {
        // Every generator refusal other than TooSmall is told as TooPlain, including when no fair
        // puzzle fits; `refusal` keeps the generator's own words.
        out.why = g.why == generator::Refusal::TooSmall ? PictureRefusal::TooSmall
                                                         : PictureRefusal::TooPlain;
        out.refusal = g.refusal;
        return out;
    }
    out.level = std::make_shared<const generator::Level>(std::move(*g.level));
    return out;
}

// `why` must not be null: it is written through on failure.
bool SaveSharedPuzzle(const MadePuzzle& puzzle, const std::string& path, std::string* why) {
    engine::ImageCodec* codec = engine::Media::Codec();
    if (!puzzle.level || !codec) {
        *why = puzzle.level ? "no picture encoder is available" : "there is no puzzle";
        return false;
    }
    const generator::Pixels& printed = puzzle.level->printed;
    puzzle_file::SharedPuzzle shared;
    shared.definition = puzzle.level->definition;
    shared.difficulty = puzzle.difficulty;
    shared.seed = puzzle.seed;
    // The pixels go in beside the encoded PNG so that the puzzle's text can be tied to the picture
    // it is stored with.
    const auto file = puzzle_file::WithPuzzle(codec->EncodePng(ImageOf(printed), engine::PngChannels::Rgb),
                                              shared, printed);
    if (!file) {
        *why = "its picture could not be encoded";
        return false;
    }
    return engine::ReplaceFile(path, std::string(file->begin(), file->end()), why);
}

ImageProperties* BuildMadePuzzleDefinition(engine::World& world, const MadePuzzle& puzzle,
                                           SheetSize sheet, int indexOfMap, int pixelWidth) {
    if (!puzzle.level) return nullptr;
    // The callback holds its own reference, so the definition goes on working after `puzzle` is
    // gone.
    std::shared_ptr<const generator::Level> level = puzzle.level;
    return BuildMadePuzzleDefinition(world, puzzle, sheet, indexOfMap, pixelWidth, [level] { return level; },
                                     level->definition);
}

// The puzzle argument is not read: pictures come from `source`, and the answer from `d`. That lets
// the definition exist before the level's pictures have been loaded.
ImageProperties* BuildMadePuzzleDefinition(engine::World& world, const MadePuzzle&, SheetSize sheet,
                                           int indexOfMap, int pixelWidth, LevelSource source,
                                           const generator::Definition& d) {
    LevelDefinitionSpec spec;
    spec.indexOfMap = indexOfMap;
    spec.keyword = "";
    spec.sheet = sheet;
    spec.answer = AnswerOf(d);
    spec.isBrightMap = d.isBrightMap;
    ImageProperties* def = BuildLevelDefinition(world, spec);
    // Works in two steps: this part composes the pictures without touching the definition, and the
    // function it returns puts them into one. Everything is captured by value because it runs
    // after this call has returned.
    def->composePictures = [source, sheet, pixelWidth](bool special) -> ImageProperties::PutPictures {
        const std::shared_ptr<const generator::Level> level = source();
        engine::Image finished = ImageOf(level->finished);
        if (finished.width != pixelWidth)
            finished = engine::Resized(finished, pixelWidth, PictureHeight(sheet, pixelWidth));
        // The pictures follow the loaded level's answer while the definition was built from `d`,
        // so the two must agree or the fold that wins would not show the picture.
        const generator::Definition& answer = level->definition;
        // Shared so that the returned function can be copied without copying the pictures.
        // Applying it moves them out, so it serves once.
        auto pictures = std::make_shared<LevelPictures>(ComposeLevelPictures(
            finished, sheet, AnswerOf(answer), DecoyOf(answer.decoy), kPaperBack, pixelWidth));
        AddScreenCopies(*pictures, special);
        return [pictures, sheet](ImageProperties& p) {
            ApplyLevelPictures(p, sheet, std::move(*pictures));
        };
    };
    def->prepareThumbnail = [source](ImageProperties& p) {
        const std::shared_ptr<const generator::Level> level = source();
        constexpr int kThumbWidth = 150;
        // Keeps the finished picture's proportions, rounded down: 1000 x 1333 gives 199 rows. Both
        // thumbnails use this height, and the max guards against dividing by a zero width.
        const int h = level->finished.height * kThumbWidth / std::max(1, level->finished.width);
        engine::Image printed = engine::Resized(ImageOf(level->printed), kThumbWidth, h);
        engine::Image finished = engine::Resized(ImageOf(level->finished), kThumbWidth, h);
        const engine::Vector2 size{static_cast<float>(kThumbWidth), static_cast<float>(h)};
        p.Thumbnail = {engine::MakeTexture(std::move(printed)), size};
        p.FinishedThumbnail = {engine::MakeTexture(std::move(finished)), size};
        return true;
    };
    def->releasePictures = [](ImageProperties& p) { ReleaseLevelPictures(p); };
    return def;
}

}  // namespace crease::content
