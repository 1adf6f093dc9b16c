// Text helpers for labels: UTF-8, splitting a line into runs that one font
// face can render each, composing run images into one line, and word wrap.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media.h"
#include "engine/texture.h"

namespace engine::ui {

std::vector<char32_t> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(char32_t codePoint);
// Scripts written without spaces between words: each character may start a line.
bool BreaksAnywhere(char32_t codePoint);

struct TextRun {
    size_t face = 0;  // index into the face list
    std::string text;
};
// Consecutive code points go to the first face that can render them; spaces
// stay in the run they follow. One run when the first face renders it all.
std::vector<TextRun> SplitRuns(TextRasterizer& raster, const std::vector<FontFace>& faces,
                               const std::string& line);
// One line from its runs, side by side, centred on a common middle line.
Image RenderLine(TextRasterizer& raster, const std::vector<FontFace>& faces, int pixelSize,
                 const std::string& line);
// Greedy word wrap of one paragraph (no '\n') to maxWidth, measuring words
// with `measure` (each distinct piece once). Japanese breaks between phrases
// (never inside a katakana word, never before small kana or closing marks);
// a phrase wider than the line breaks between its characters, unless
// `keepPhrases` (then it has a line of its own, wider than maxWidth).
std::vector<std::string> WrapParagraph(const std::string& paragraph, int maxWidth,
                                       const std::function<int(const std::string&)>& measure,
                                       bool keepPhrases = false);
// Draws `src` into `dst` with its top left at (x, y), keeping the stronger alpha.
void Blit(const Image& src, Image& dst, int x, int y);

}  // namespace engine::ui
