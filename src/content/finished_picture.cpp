#include "content/finished_picture.h"

#include <algorithm>
#include <cmath>

#include "content/demo_picture.h"
#include "engine/media.h"

namespace crease::content {

using engine::Color;
using engine::Image;

namespace {
// Straight alpha "over" blending of one pixel.
void Over(Image& dst, int x, int y, Color src) {
    if (src.a <= 0) return;
    const Color d = dst.GetPixel(x, y);
    const float a = src.a;
    dst.SetPixel(
        x, y, {src.r * a + d.r * (1 - a), src.g * a + d.g * (1 - a), src.b * a + d.b * (1 - a), 1});
}
}  // namespace

Image LayOnBackground(const LevelEntry& level, SheetSize sheet, const Image* motif, int w) {
    const int h = static_cast<int>(std::lround(w * sheet.H / sheet.W));
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        const Color row = Color::Lerp(level.backgroundTop, level.backgroundBottom, (y + 0.5f) / h);
        for (int x = 0; x < w; ++x) out.SetPixel(x, y, row);
    }
    if (!motif || motif->empty()) return out;
    // Fit the motif into a box of motifScale of the width and 70 % of the height.
    const float boxW = w * level.motifScale, boxH = h * 0.7f;
    const float scale = std::min(boxW / motif->width, boxH / motif->height);
    const int mw = std::max(1, static_cast<int>(motif->width * scale));
    const int mh = std::max(1, static_cast<int>(motif->height * scale));
    const int ox = (w - mw) / 2, oy = (h - mh) / 2;
    // A soft shadow under the motif, then the motif.
    const int shadowDx = std::max(1, w / 120), shadowDy = std::max(1, w / 90);
    for (int y = 0; y < mh; ++y)
        for (int x = 0; x < mw; ++x) {
            const Color c = motif->Sample((x + 0.5f) / mw, (y + 0.5f) / mh);
            if (c.a > 0)
                Over(out, ox + x + shadowDx, oy + y + shadowDy, {0.25f, 0.2f, 0.15f, c.a * 0.18f});
        }
    for (int y = 0; y < mh; ++y)
        for (int x = 0; x < mw; ++x)
            Over(out, ox + x, oy + y, motif->Sample((x + 0.5f) / mw, (y + 0.5f) / mh));
    return out;
}

std::optional<Image> ComposeFinishedPicture(const LevelEntry& level, SheetSize sheet,
                                            const std::string& pictureDir, int pixelWidth,
                                            std::string* error) {
    if (!level.painted.empty()) {
        const int h = static_cast<int>(std::lround(pixelWidth * sheet.H / sheet.W));
        return PaintLandscape(pixelWidth, h);
    }
    engine::ImageCodec* codec = engine::Media::Codec();
    if (!codec) {
        if (error) *error = "no picture decoder is available";
        return std::nullopt;
    }
    const std::string path = pictureDir + "/" + level.svg;
    auto motif = codec->LoadFile(path, static_cast<int>(pixelWidth * level.motifScale), error);
    if (!motif) return std::nullopt;
    return LayOnBackground(level, sheet, &*motif, pixelWidth);
}

}  // namespace crease::content
