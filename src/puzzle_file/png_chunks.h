// The chunks of a PNG file, walked without decoding a pixel: the size the
// header declares, the text chunk with a given keyword, and a text chunk
// added to a file another encoder wrote.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace puzzle_file {

struct PngTextSearch {
    bool valid = false;   // a whole PNG: signature, header first, every chunk's CRC right, an end
    std::string problem;  // why it is not, one phrase
    int width = 0, height = 0;            // as the header declares
    std::optional<std::string> text;      // the keyword's text, when present exactly once
    std::string textProblem;              // why the keyword's chunk was not taken
};

// `maxText` caps the keyword's chunk; a longer one is not read.
PngTextSearch FindPngText(const std::vector<std::uint8_t>& png, const std::string& keyword,
                          std::size_t maxText);

// `png` with a tEXt chunk `keyword`/`text` just before its end chunk, and any
// earlier chunk of that keyword left out. Empty when `png` is not a whole PNG.
std::optional<std::vector<std::uint8_t>> WithPngText(const std::vector<std::uint8_t>& png,
                                                     const std::string& keyword,
                                                     const std::string& text);

}  // namespace puzzle_file
