/*
 * Keeps 8-bit RGBA pictures in memory, draws and scales them on the CPU, and wraps them as
 * textures with an id and a version. The pixel at (x, y) starts at byte (y * width + x) * 4, and
 * float colours are turned into bytes by ToByte. SetImage raises the version, which makes the
 * remembered opacity answers stale; the next question works them out again. Opacity is read from
 * the pixels, so ReleasePixels asks for it before dropping them.
 */
#include "engine/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {
// Atomic, so textures made on several threads at once still get different ids.
std::atomic<std::uint64_t> g_nextTextureId{1};
std::uint8_t ToByte(float f) {
    // The cast cuts off the fraction, so the added half rounds to nearest: 0.5 becomes 127.5 + 0.5
    // = 128, and 1 becomes 255.5, cut to 255.
    return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

size_t ImageBytes(int w, int h) {
    if (w <= 0 || h <= 0) return 0;
    const size_t width = static_cast<size_t>(w), height = static_cast<size_t>(h);
    // Dividing avoids a product that could wrap: at height 8192 the limit is 8192, so a width of
    // 8193 throws.
    if (width > kLargestImagePixels / height) throw std::length_error("image too large");
    return width * height * 4;
}

Image::Image(int w, int h, Color fill) : width(w), height(h), rgba(ImageBytes(w, h)) {
    if (w <= 0 || h <= 0) return;
    // Converts the fill once; the loop below copies these four bytes to the other pixels.
    SetPixel(0, 0, fill);
    if (rgba[0] == 0 && rgba[1] == 0 && rgba[2] == 0 && rgba[3] == 0) return;  // already clear
    for (size_t i = 4; i < rgba.size(); i += 4) std::copy_n(rgba.begin(), 4, rgba.begin() + i);
}

void Image::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color Image::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Color Image::Sample(float u, float v) const {
    // GetPixel clamps to width - 1 and height - 1, so it needs at least one pixel.
    if (empty()) return {0, 0, 0, 0};
    // 0 and 1 fall on the first and last columns. With width 5, u = 0.3 gives 1.2: column 1
    // blended 0.2 of the way to column 2. At u = 1 the right neighbour lies outside, and GetPixel
    // clamps it back.
    const float fx = std::clamp(u, 0.0f, 1.0f) * (width - 1);
    const float fy = std::clamp(v, 0.0f, 1.0f) * (height - 1);
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const Color a = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color b = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::Lerp(a, b, ty);
}

void BlitOver(Image& dst, const Image& src, int x, int y, Color tint) {
    for (int sy = 0; sy < src.height; ++sy) {
        const int dy = y + sy;
        // Rows and columns outside dst are skipped, so x and y may be negative.
        if (dy < 0 || dy >= dst.height) continue;
        for (int sx = 0; sx < src.width; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst.width) continue;
            const std::uint8_t* s = &src.rgba[(static_cast<size_t>(sy) * src.width + sx) * 4];
            const float a = s[3] / 255.0f * tint.a;
            if (a <= 0) continue;
            std::uint8_t* d = &dst.rgba[(static_cast<size_t>(dy) * dst.width + dx) * 4];
            const float c[3] = {s[0] / 255.0f * tint.r, s[1] / 255.0f * tint.g,
                                s[2] / 255.0f * tint.b};
            for (int k = 0; k < 3; ++k) d[k] = ToByte(c[k] * a + d[k] / 255.0f * (1 - a));
            d[3] = ToByte(a + d[3] / 255.0f * (1 - a));
        }
    }
}

Image Resized(const Image& src, int width, int height) {
    Image out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.SetPixel(x, y, src.Sample((x + 0.5f) / width, (y + 0.5f) / height));
    return out;
}

Texture::Texture(Image image, bool smooth)
    : id_(g_nextTextureId.fetch_add(1)), image_(std::move(image)), smooth_(smooth) {}

void Texture::SetImage(Image image) {
    image_ = std::move(image);
    ++version_;
}

bool Texture::opaque() const {
    // version_ starts at 1 and opaqueVersion_ at 0, so the first call scans. Once found, the
    // answer holds after the pixels are released.
    if (opaqueVersion_ == version_) return opaque_;
    if (image_.rgba.empty()) return false;  // released before it was asked: unknown
    opaque_ = true;
    for (size_t i = 3; i < image_.rgba.size(); i += 4)
        if (image_.rgba[i] != 255) {
            opaque_ = false;
            break;
        }
    opaqueVersion_ = version_;
    return opaque_;
}

bool Texture::OpaqueWithin(float u0, float v0, float u1, float v1) const {
    if (partsVersion_ != version_) {
        parts_.clear();
        partsVersion_ = version_;
    }
    // Matches exact coordinates, before the pixel check, so a remembered part is still answered
    // after a release.
    for (const OpaquePart& p : parts_)
        if (p.u0 == u0 && p.v0 == v0 && p.u1 == u1 && p.v1 == v1) return p.opaque;
    // Written as negations so that NaN coordinates fail too, before they reach the casts to int.
    if (image_.rgba.empty() || !(u0 <= u1) || !(v0 <= v1)) return false;
    // A pixel's neighbours are blended in by smooth sampling: one more each side.
    const int w = image_.width, h = image_.height;
    auto column = [w](float u) { return std::clamp(static_cast<int>(std::floor(u * w)), 0, w - 1); };
    auto row = [h](float v) { return std::clamp(static_cast<int>(std::floor(v * h)), 0, h - 1); };
    // With w = 100, a part from 0.25 to 0.75 covers columns 25 to 75 and is checked from 24 to 76.
    const int x0 = std::max(0, column(u0) - 1), x1 = std::min(w - 1, column(u1) + 1);
    const int y0 = std::max(0, row(v0) - 1), y1 = std::min(h - 1, row(v1) + 1);
    bool opaque = true;
    for (int y = y0; y <= y1 && opaque; ++y)
        for (int x = x0; x <= x1; ++x)
            if (image_.rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    constexpr size_t kRemembered = 16;
    // The oldest answer makes room, which keeps the search above short.
    if (parts_.size() >= kRemembered) parts_.erase(parts_.begin());
    parts_.push_back({u0, v0, u1, v1, opaque});
    return opaque;
}

void Texture::ReleasePixels() {
    if (!drawnOnly_) return;
    (void)opaque();  // known for good once the pixels are gone
    // Width and height stay set, which is how pixelsReleased tells this from an empty picture.
    image_.rgba.clear();
    image_.rgba.shrink_to_fit();
}

TexturePtr MakeTexture(Image image, bool smooth) {
    return std::make_shared<Texture>(std::move(image), smooth);
}

}  // namespace engine
