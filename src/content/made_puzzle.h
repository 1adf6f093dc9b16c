// Puzzles made from the player's own pictures: the picture read under caps
// of the promotion picture's kind (only PNG and JPEG, the file's bytes and
// its declared size checked before any pixel is decoded), the generator's level made from it,
// and that level as a definition the game plays like any other.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/level_picture.h"
#include "engine/texture.h"
#include "engine/world.h"
#include "generator/generate.h"

namespace crease {
class ImageProperties;
}

namespace crease::content {

// The largest picture file read at all, and the largest picture decoded: its
// header's declared size is checked first, as a promotion picture's is, with
// room for a phone camera's photo (a 12-megapixel photo is 4000 x 3000).
inline constexpr std::size_t kMaxOutsidePictureBytes = 32u << 20;
inline constexpr int kMaxOutsidePictureSide = 8192;
inline constexpr std::int64_t kMaxOutsidePicturePixels = 24'000'000;

// Why a picture was not made into a puzzle, as the player is told.
enum class PictureRefusal {
    None,
    Unreadable,   // the file cannot be read, or it is empty
    Unsupported,  // not a PNG or JPEG picture
    TooBig,       // over the bytes, the side or the pixels read at all
    Damaged,      // its pixels cannot be decoded
    TooSmall,
    TooPlain,  // too plain, or no fair puzzle fits it
};

// "none", "unreadable", "unsupported", "too big", "damaged", "too small", "too plain".
const char* PictureRefusalName(PictureRefusal why);

struct MadePuzzle {
    std::shared_ptr<const generator::Level> level;  // none: refused
    PictureRefusal why = PictureRefusal::None;
    std::string refusal;  // one line for the log, with the details
    std::string source;   // the file it was made from
    generator::Difficulty difficulty = generator::Difficulty::Easy;
    std::uint64_t seed = 0;
    // Read from a shared puzzle's file, not made anew.
    bool shared = false;
    // A PNG that is not a shared puzzle: one line saying why it is played as
    // a plain picture (empty for other pictures).
    std::string plainPictureNote;
};

// A picture file read and decoded under those caps; no image: refused.
struct OutsidePicture {
    std::optional<engine::Image> image;
    PictureRefusal why = PictureRefusal::None;
    std::string refusal;     // one line for the log
    std::uint64_t seed = 0;  // taken from the file's bytes
    std::vector<std::uint8_t> bytes;  // the file as read
    bool png = false;
};
OutsidePicture ReadOutsidePicture(const std::string& path);

// Reads and decodes `path`, then makes the level: the seed is taken from the
// file's bytes, so the same file and difficulty always give the same puzzle.
// A PNG holding a shared puzzle whose checksum matches its pixels gives
// exactly that puzzle (its difficulty, not `difficulty`).
// Pixels only: runs on a worker.
MadePuzzle MakePuzzleFromFile(const std::string& path, generator::Difficulty difficulty);

// Writes the puzzle as one PNG file at `path` for a friend to open: its
// printed picture, with its definition and checksum in the file's text.
// False, with the reason, when it cannot be written.
bool SaveSharedPuzzle(const MadePuzzle& puzzle, const std::string& path, std::string* why);

// The made level as a definition template numbered `indexOfMap`; its
// pictures are composed from the generator's finished picture at
// `pixelWidth`, as the pack's are.
ImageProperties* BuildMadePuzzleDefinition(engine::World& world, const MadePuzzle& puzzle,
                                           SheetSize sheet, int indexOfMap, int pixelWidth);
// The same for a level whose pictures are read when first needed: `level`
// gives them (on any thread), `answer` is known at once.
using LevelSource = std::function<std::shared_ptr<const generator::Level>()>;
ImageProperties* BuildMadePuzzleDefinition(engine::World& world, const MadePuzzle& puzzle,
                                           SheetSize sheet, int indexOfMap, int pixelWidth, LevelSource level,
                                           const generator::Definition& answer);

}  // namespace crease::content
