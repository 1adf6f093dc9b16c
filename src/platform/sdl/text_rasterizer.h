// Lines of text through SDL_ttf (HarfBuzz shaping), with fonts kept open.
// Safe to call from a loading thread while the main loop draws.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "engine/media.h"

struct _TTF_Font;

namespace platform {

class SdlTextRasterizer : public engine::TextRasterizer {
  public:
    SdlTextRasterizer();
    ~SdlTextRasterizer() override;
    engine::Image RenderLine(const engine::FontFace& font, int pixelSize,
                             const std::string& utf8) override;
    bool CanRender(const engine::FontFace& font, const std::string& utf8) override;
    bool ProbeFace(const engine::FontFace& font, std::string* why) override;

  private:
    // The script is part of the key: it is a setting of the open font.
    using Key = std::tuple<std::string, int, int, std::string>;
    _TTF_Font* Open(const engine::FontFace& font, int pixelSize);

    std::mutex mutex_;                 // guards the fonts and every call into the font library
    std::map<Key, _TTF_Font*> fonts_;  // nullptr: the file could not be opened
    bool ready_ = false;
};

// UTF-8 to code points; false for malformed text.
bool DecodeUtf8(const std::string& utf8, std::u32string* out);

}  // namespace platform
