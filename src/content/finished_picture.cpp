#include "content/finished_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "content/picture_rows.h"

#include "content/demo_picture.h"
#include "engine/media.h"

namespace crease::content {

using engine::Color;
using engine::Image;

namespace {
// Straight alpha "over" blending of one pixel onto an opaque one, in bytes.
void Over(std::uint8_t* d, const std::uint8_t* rgb, int alpha) {
    if (alpha <= 0) return;
    for (int k = 0; k < 3; ++k)
        d[k] = static_cast<std::uint8_t>((rgb[k] * alpha + d[k] * (255 - alpha) + 127) / 255);
    d[3] = 255;
}

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Image LayOnBackground(const LevelEntry& level, SheetSize sheet, const Image* motif, int w) {
    const int h = static_cast<int>(std::lround(w * sheet.H / sheet.W));
    Image out(w, h);
    ForEachRow(h, [&](int y) {
        const Color c = Color::Lerp(level.backgroundTop, level.backgroundBottom, (y + 0.5f) / h);
        const std::uint8_t row[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
        for (int x = 0; x < w; ++x) std::memcpy(PixelAt(out, x, y), row, 4);
    });
    if (!motif || motif->empty()) return out;
    // Fit the motif into a box of motifScale of the width and 70 % of the height.
    const float boxW = w * level.motifScale, boxH = h * 0.7f;
    const float scale = std::min(boxW / motif->width, boxH / motif->height);
    const int mw = std::max(1, static_cast<int>(motif->width * scale));
    const int mh = std::max(1, static_cast<int>(motif->height * scale));
    const int ox = (w - mw) / 2, oy = (h - mh) / 2;
    // The motif at its size on the picture, sampled once for both passes.
    Image fitted(mw, mh);
    const FixedSampler sampler(*motif);
    ForEachRow(mh, [&](int y) {
        for (int x = 0; x < mw; ++x)
            sampler.At((x + 0.5f) / mw, (y + 0.5f) / mh, PixelAt(fitted, x, y));
    });
    // A soft shadow under the motif, then the motif. Each pass writes its own
    // rows, so the rows of one pass can run on several threads.
    const int shadowDx = std::max(1, w / 120), shadowDy = std::max(1, w / 90);
    const std::uint8_t shadow[3] = {Byte(0.25f), Byte(0.2f), Byte(0.15f)};
    auto blend = [&](int dx, int dy, bool isShadow) {
        ForEachRow(mh, [&](int y) {
            const int ty = oy + y + dy;
            if (ty < 0 || ty >= h) return;
            for (int x = 0; x < mw; ++x) {
                const int tx = ox + x + dx;
                if (tx < 0 || tx >= w) continue;
                const std::uint8_t* m = PixelAt(fitted, x, y);
                if (m[3] == 0) continue;
                if (isShadow)
                    Over(PixelAt(out, tx, ty), shadow,
                         (m[3] * 46 + 127) / 255);  // 0.18 of its alpha
                else
                    Over(PixelAt(out, tx, ty), m, m[3]);
            }
        });
    };
    blend(shadowDx, shadowDy, true);
    blend(0, 0, false);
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
