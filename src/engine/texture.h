// Pictures in memory. Back ends upload a texture when they first draw it and
// again whenever its version changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"

namespace engine {

// RGBA, 8 bits per channel, rows top to bottom.
// The most pixels one picture may hold (a 8192 x 8192 surface): beyond it a
// size is a fault, not a picture.
inline constexpr size_t kLargestImagePixels = size_t{8192} * 8192;

// The bytes of a w x h picture: 0 for a side below 1; throws
// std::length_error above kLargestImagePixels (never a wrapped product).
size_t ImageBytes(int w, int h);

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Image() = default;
    Image(int w, int h, Color fill = {0, 0, 0, 0});
    bool empty() const { return width <= 0 || height <= 0; }
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    // Bilinear sample at normalised coordinates (u right, v down), clamped.
    Color Sample(float u, float v) const;
};

// Draws `src` over `dst` at (x, y) with straight alpha, tinted by `tint`.
void BlitOver(Image& dst, const Image& src, int x, int y, Color tint = {1, 1, 1, 1});
// A copy scaled to the given size (bilinear).
Image Resized(const Image& src, int width, int height);

class Texture {
  public:
    explicit Texture(Image image, bool smooth = true);
    std::uint64_t id() const { return id_; }
    const Image& image() const { return image_; }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    bool smooth() const { return smooth_; }
    std::uint32_t version() const { return version_; }
    // Replace the pixels (for example a re-rendered label).
    void SetImage(Image image);
    // A picture only ever drawn (nothing samples or copies its pixels) may
    // keep them in video memory alone: a back end that keeps its own copy
    // lets go of these once it has it. The size stays known.
    void SetDrawnOnly(bool drawnOnly) { drawnOnly_ = drawnOnly; }
    bool drawnOnly() const { return drawnOnly_; }
    void ReleasePixels();
    bool pixelsReleased() const { return image_.rgba.empty() && !image_.empty(); }
    // Every pixel fully opaque: what is drawn under it cannot show. Worked
    // out once per version, before the pixels are let go.
    bool opaque() const;
    // Every pixel a draw of the picture's part from (u0, v0) to (u1, v1) may
    // sample is fully opaque (the middle of a panel whose corners are round).
    // False when the pixels are gone. A few parts are remembered per version.
    bool OpaqueWithin(float u0, float v0, float u1, float v1) const;

  private:
    std::uint64_t id_;
    Image image_;
    bool smooth_;
    bool drawnOnly_ = false;
    std::uint32_t version_ = 1;
    mutable std::uint32_t opaqueVersion_ = 0;  // the version opaque_ was found for
    mutable bool opaque_ = false;
    struct OpaquePart {
        float u0, v0, u1, v1;
        bool opaque;
    };
    mutable std::uint32_t partsVersion_ = 0;
    mutable std::vector<OpaquePart> parts_;
};

using TexturePtr = std::shared_ptr<Texture>;
TexturePtr MakeTexture(Image image, bool smooth = true);

// A picture with its size in world (or UI) units.
struct Sprite {
    TexturePtr texture;
    Vector2 size{1, 1};
    explicit operator bool() const { return texture != nullptr; }
    bool operator==(const Sprite& o) const { return texture == o.texture && size == o.size; }
};

}  // namespace engine
