#include "engine/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};
std::uint8_t ToByte(float f) {
    return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Image::Image(int w, int h, Color fill) : width(w), height(h), rgba(static_cast<size_t>(w * h) * 4) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetPixel(x, y, fill);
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
    if (empty()) return {0, 0, 0, 0};
    const float fx = std::clamp(u, 0.0f, 1.0f) * (width - 1);
    const float fy = std::clamp(v, 0.0f, 1.0f) * (height - 1);
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const Color a = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color b = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::Lerp(a, b, ty);
}

Texture::Texture(Image image, bool smooth)
    : id_(g_nextTextureId.fetch_add(1)), image_(std::move(image)), smooth_(smooth) {}

void Texture::SetImage(Image image) {
    image_ = std::move(image);
    ++version_;
}

TexturePtr MakeTexture(Image image, bool smooth) {
    return std::make_shared<Texture>(std::move(image), smooth);
}

}  // namespace engine
