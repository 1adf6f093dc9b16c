/*
 * Holds the back end's codec, text rasteriser and capture function for the rest of the engine to
 * fetch. Codec() and Text() return null until one is installed, while CaptureScreen() falls back
 * to a default Image.
 */
#include "engine/media.h"

namespace engine::Media {
namespace {
ImageCodec* g_codec = nullptr;
TextRasterizer* g_text = nullptr;
std::function<Image()> g_capture;
}  // namespace

void SetImageCodec(ImageCodec* codec) {
    g_codec = codec;
}
ImageCodec* Codec() {
    return g_codec;
}
void SetTextRasterizer(TextRasterizer* text) {
    g_text = text;
}
TextRasterizer* Text() {
    return g_text;
}
void SetScreenCapture(std::function<Image()> capture) {
    g_capture = std::move(capture);
}
Image CaptureScreen() {
    return g_capture ? g_capture() : Image{};
}

}  // namespace engine::Media
