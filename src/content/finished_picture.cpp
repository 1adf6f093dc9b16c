#include "content/finished_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "content/area_resample.h"
#include "content/demo_picture.h"
#include "content/motif_layout.h"
#include "content/picture_rows.h"
#include "content/staged_pictures.h"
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

// The paper's shading runs along the answer lines, so it is the same at
// every point the fold moves onto another (the fold moves across the lines):
// the decoy strip and the fold leave no step in the background.
Color PaperAt(const LevelEntry& level, SheetSize sheet, engine::Vector2 along, engine::Vector2 p) {
    const float extent = sheet.W * std::fabs(along.x) + sheet.H * std::fabs(along.y);
    const float f = 0.5f - engine::Vector2::Dot(p, along) / (2 * extent);
    return Color::Lerp(level.backgroundTop, level.backgroundBottom, std::clamp(f, 0.0f, 1.0f));
}

// The answer lines' direction, pointing to the sheet's upper (else left) side,
// where the lighter colour goes.
engine::Vector2 LineDirection(float angleDegrees) {
    const float a = angleDegrees * engine::kDeg2Rad;
    engine::Vector2 d{std::cos(a), std::sin(a)};
    if (d.y < -1e-4f || (std::fabs(d.y) <= 1e-4f && d.x > 0)) d = -d;
    return d;
}

// A soft shadow under the motif, a little right and down.
int ShadowDx(int w) {
    return std::max(1, w / 120);
}
int ShadowDy(int w) {
    return std::max(1, w / 90);
}

}  // namespace

MotifRect MotifRectOnPicture(const LevelEntry& level, SheetSize sheet, const Image& motif, int w) {
    const float unit = 2 * sheet.W / static_cast<float>(w);  // world units per pixel
    const MotifPlacement place = PlaceMotif(
        motif, sheet, level.Answer(), level.motifScale,
        {static_cast<float>(ShadowDx(w)) * unit, -static_cast<float>(ShadowDy(w)) * unit});
    MotifRect r;
    r.width = std::max(1, static_cast<int>(std::lround(place.size.x / unit)));
    r.height = std::max(1, static_cast<int>(std::lround(place.size.y / unit)));
    r.x = static_cast<int>(std::lround((place.centre.x + sheet.W) / unit - r.width * 0.5f));
    r.y = static_cast<int>(std::lround((sheet.H - place.centre.y) / unit - r.height * 0.5f));
    return r;
}

Image LayOnBackground(const LevelEntry& level, SheetSize sheet, const Image* layer, int w) {
    const int h = PictureHeight(sheet, w);
    Image out(w, h);
    const engine::Vector2 along = LineDirection(level.angle);
    ForEachRow(h, [&](int y) {
        for (int x = 0; x < w; ++x) {
            const engine::Vector2 p{-sheet.W + (x + 0.5f) / w * 2 * sheet.W,
                                    sheet.H - (y + 0.5f) / h * 2 * sheet.H};
            const Color c = PaperAt(level, sheet, along, p);
            std::uint8_t* d = PixelAt(out, x, y);
            d[0] = Byte(c.r), d[1] = Byte(c.g), d[2] = Byte(c.b), d[3] = 255;
        }
    });
    if (!layer || layer->empty()) return out;
    // A layer staged for another width is scaled to this one.
    Image scaled;
    if (layer->width != w || layer->height != h) {
        scaled = AreaResample(*layer, w, h);
        layer = &scaled;
    }
    const int shadowDx = ShadowDx(w), shadowDy = ShadowDy(w);
    // Each pass writes its own rows, so the rows of one pass can run on several threads.
    const std::uint8_t shadow[3] = {Byte(0.25f), Byte(0.2f), Byte(0.15f)};
    auto blend = [&](int dx, int dy, bool isShadow) {
        ForEachRow(h, [&](int y) {
            const int sy = y - dy;
            if (sy < 0 || sy >= h) return;
            for (int x = 0; x < w; ++x) {
                const int sx = x - dx;
                if (sx < 0 || sx >= w) continue;
                const std::uint8_t* m = &layer->rgba[(static_cast<size_t>(sy) * w + sx) * 4];
                if (m[3] == 0) continue;
                if (isShadow)
                    Over(PixelAt(out, x, y), shadow, (m[3] * 46 + 127) / 255);  // 0.18 of its alpha
                else
                    Over(PixelAt(out, x, y), m, m[3]);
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
        const int h = PictureHeight(sheet, pixelWidth);
        return PaintLandscape(pixelWidth, h);
    }
    engine::ImageCodec* codec = engine::Media::Codec();
    if (!codec) {
        if (error) *error = "no picture decoder is available";
        return std::nullopt;
    }
    const std::string path =
        pictureDir + "/" + StagedLayerFile(level, StagedWidthFor(pixelWidth));
    auto layer = codec->LoadFile(path, 0, error);
    if (!layer) return std::nullopt;
    return LayOnBackground(level, sheet, &*layer, pixelWidth);
}

}  // namespace crease::content
