// Picture files, text and screen capture, provided by the back end so that
// game code never touches SDL. Each is installed once at start.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace engine {

enum class PngChannels { Rgba, Rgb };

class ImageCodec {
  public:
    virtual ~ImageCodec() = default;
    // PNG, JPEG or SVG from a file; SVGs are rendered `widthHint` pixels wide
    // (0: their own size). Empty on failure, with the reason in `error`.
    virtual std::optional<Image> LoadFile(const std::string& path, int widthHint,
                                          std::string* error) = 0;
    // PNG or JPEG bytes (never SVG: these come from outside the game).
    virtual std::optional<Image> Decode(const std::vector<std::uint8_t>& bytes,
                                        std::string* error) = 0;
    virtual bool SavePng(const Image& image, const std::string& path, std::string* error) = 0;
    // Rgb drops the alpha channel (a 24-bit picture).
    virtual std::vector<std::uint8_t> EncodePng(const Image& image, PngChannels channels) = 0;
    // A photo kept on disk: JPEG at `quality` (1 ... 100), alpha dropped.
    // Empty when the back end writes no JPEG.
    virtual std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality) {
        (void)image;
        (void)quality;
        return {};
    }
};

// A font file and the face in it; `script` is the ISO 15924 tag the shaper
// must be told ("Deva" for Devanagari), empty for the default.
struct FontFace {
    std::string path;
    int faceIndex = 0;
    std::string script;
    bool operator==(const FontFace&) const = default;
};

class TextRasterizer {
  public:
    virtual ~TextRasterizer() = default;
    // One line of UTF-8 text, shaped, in white on transparent (tint it when
    // drawing). Empty image on failure or for empty text.
    virtual Image RenderLine(const FontFace& font, int pixelSize, const std::string& utf8) = 0;
    // Whether the face has a glyph for every code point of the text.
    virtual bool CanRender(const FontFace& font, const std::string& utf8) = 0;
    // Opens the face once, without keeping it, to learn whether the file is a
    // font holding that face; false with the reason ("not a font", "no face
    // 2 (it has 2)") otherwise. Logs nothing: start-up checks report.
    virtual bool ProbeFace(const FontFace& font, std::string* why) = 0;
};

namespace Media {
void SetImageCodec(ImageCodec* codec);  // not owned
ImageCodec* Codec();
void SetTextRasterizer(TextRasterizer* text);  // not owned
TextRasterizer* Text();
// Reads back what the current frame drew (valid at the end of the frame).
void SetScreenCapture(std::function<Image()> capture);
Image CaptureScreen();
}  // namespace Media

}  // namespace engine
