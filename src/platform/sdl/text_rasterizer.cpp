/*
 * Turns lines of UTF-8 text into images and answers which text and font files can be used.
 * RenderLine and CanRender take the mutex and then fetch a font through Open, which loads each
 * combination of path, face, size and script once and keeps it until destruction. ProbeFace takes
 * the same mutex but opens and closes fonts of its own, leaving that cache alone. DecodeUtf8
 * supplies the code points that CanRender checks one by one against the font.
 */
#include "platform/sdl/text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/log.h"
#include "platform/sdl/surface_image.h"

namespace platform {

bool DecodeUtf8(const std::string& utf8, std::u32string* out) {
    out->clear();
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
        } else {
            return false;
        }
        // The last continuation byte must exist before the loop reads it: a lone 0xC3 at the end
        // has i + 1 equal to the size and is refused.
        if (i + static_cast<size_t>(extra) >= utf8.size() && extra > 0) return false;  // cut short
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((b & 0xC0) != 0x80) return false;
            // Each continuation byte appends six bits: C3 A9 starts as 0x03 and becomes (0x03 <<
            // 6) | 0x29 = 0xE9.
            cp = (cp << 6) | (b & 0x3F);
        }
        // A four-byte sequence carries 21 bits, enough to go past the last Unicode code point.
        if (cp > 0x10FFFF) return false;
        out->push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

SdlTextRasterizer::SdlTextRasterizer() {
    ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready_)
        engine::Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // Fonts have to be closed while the library is still running, so this precedes TTF_Quit. Null
    // entries stand for failed opens.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

// Call with mutex_ held. The returned font belongs to the cache, so callers must not close it.
_TTF_Font* SdlTextRasterizer::Open(const engine::FontFace& face, int pixelSize) {
    if (!ready_ || pixelSize <= 0) return nullptr;
    const Key key{face.path, face.faceIndex, pixelSize, face.script};
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.faceIndex);
    if (!font) {
        engine::Log::Error("cannot open font " + face.path + ": " + TTF_GetError());
    } else if (!face.script.empty() && TTF_SetFontScriptName(font, face.script.c_str()) != 0) {
        engine::Log::Warning("font script \"" + face.script + "\" not accepted: " + TTF_GetError());
    }
    // Failures are stored too, so a bad file is tried and logged once, not on every line drawn. A
    // font whose script was refused is still kept and used.
    fonts_[key] = font;
    return font;
}

engine::Image SdlTextRasterizer::RenderLine(const engine::FontFace& face, int pixelSize,
                                            const std::string& utf8) {
    if (utf8.empty()) return {};
    std::lock_guard lock(mutex_);
    TTF_Font* font = Open(face, pixelSize);
    if (!font) return {};
    // Blended rendering puts the glyph coverage in the alpha channel, with white as the colour.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        engine::Log::Error(std::string("cannot render text: ") + TTF_GetError());
        return {};
    }
    engine::Image image = ImageFromSurface(s);
    SDL_FreeSurface(s);
    return image;
}

bool SdlTextRasterizer::CanRender(const engine::FontFace& face, const std::string& utf8) {
    std::lock_guard lock(mutex_);
    TTF_Font* font = Open(face, 16);  // glyph coverage does not depend on the size
    if (!font) return false;
    std::u32string points;
    // Malformed text counts as not renderable, while empty text passes once the font opens.
    if (!DecodeUtf8(utf8, &points)) return false;
    for (char32_t cp : points) {
        if (cp < 0x20) continue;  // control characters are not drawn
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) return false;
    }
    return true;
}

bool SdlTextRasterizer::ProbeFace(const engine::FontFace& face, std::string* why) {
    std::lock_guard lock(mutex_);
    if (!ready_) {
        *why = "the font renderer did not start";
        return false;
    }
    // One open when all is well (a collection's face takes about 2 ms); only a
    // failure opens face 0 to tell a missing face from a file that is no font.
    if (face.faceIndex >= 0) {
        if (TTF_Font* wanted = TTF_OpenFontIndex(face.path.c_str(), 16, face.faceIndex)) {
            TTF_CloseFont(wanted);
            return true;
        }
    }
    // Saved now because the next open may replace SDL_ttf's error text. It is reported only if the
    // index proves to be in range.
    const std::string wantedError = TTF_GetError();
    TTF_Font* first = TTF_OpenFontIndex(face.path.c_str(), 16, 0);
    if (!first) {
        *why = "not a font";
        return false;
    }
    // The face count separates the two messages: index 3 in a file with 2 faces gives "no face 3
    // (it has 2)".
    const long faces = TTF_FontFaces(first);
    TTF_CloseFont(first);
    *why = face.faceIndex >= 0 && face.faceIndex < faces
               ? "face " + std::to_string(face.faceIndex) + " does not open (" + wantedError + ")"
               : "no face " + std::to_string(face.faceIndex) + " (it has " + std::to_string(faces) +
                     ")";
    return false;
}

}  // namespace platform
