// A made puzzle as one PNG file: the printed picture, which any viewer shows,
// and a tEXt chunk "crease-puzzle" holding the puzzle's definition as JSON
// with a CRC-64 over that definition and the picture's pixels. A file whose
// chunk is there and whose checksum matches its pixels is that puzzle; any
// other picture is only a picture, and the reason says why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generator/definition.h"
#include "generator/pixels.h"

namespace puzzle_file {

inline constexpr char kChunkKeyword[] = "crease-puzzle";
// The layout of the chunk's JSON; a file of a later layout is played as a picture.
inline constexpr int kFormatVersion = 1;
// The chunk's text is a few hundred bytes; nothing longer is read.
inline constexpr std::size_t kMaxChunkText = 16 * 1024;

struct SharedPuzzle {
    generator::Definition definition;
    generator::Difficulty difficulty = generator::Difficulty::Easy;
    std::uint64_t seed = 0;
    generator::SheetSize sheet;
};

// The caps on a file from outside, checked on its bytes and on the size its
// header declares before any pixel is decoded.
struct FileLimits {
    std::size_t maxBytes = 32u << 20;
    int maxSide = 8192;
    std::int64_t maxPixels = 24'000'000;
};

// The chunk's JSON for `puzzle` over `printed` (what the file's pixels are).
std::string PuzzleText(const SharedPuzzle& puzzle, const generator::Pixels& printed);

// `png` (the printed picture, encoded by any PNG encoder as 8-bit RGB or RGBA)
// with the puzzle's chunk added; empty when `png` is not a whole PNG.
std::optional<std::vector<std::uint8_t>> WithPuzzle(const std::vector<std::uint8_t>& png,
                                                     const SharedPuzzle& puzzle,
                                                     const generator::Pixels& printed);

// What a file's bytes say before decoding. `refusal` set: the file is not to
// be decoded at all (too large, not a whole PNG, a huge declared size).
struct Inspected {
    std::string refusal;
    int width = 0, height = 0;
    std::optional<std::string> text;  // the puzzle's chunk, when there is one
    std::string reason;               // why there is none
};
Inspected InspectFile(const std::vector<std::uint8_t>& bytes, const FileLimits& limits = {});

// After decoding the file's pixels: the puzzle when its chunk reads, its
// version is ours, its answer fits `sheet` and its checksum matches the
// pixels; otherwise none, with the reason as one phrase ("the picture was
// changed after it was shared").
struct Opened {
    std::optional<SharedPuzzle> puzzle;
    std::string reason;
};
Opened OpenPuzzle(const Inspected& inspected, const generator::Pixels& decoded,
                  generator::SheetSize sheet);

}  // namespace puzzle_file
