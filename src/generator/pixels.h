// A picture as plain pixels (RGBA8, rows top to bottom), and the one way the
// generator fits any picture to the sheet: cropped about its centre to the
// sheet's proportions and resampled to a given width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace generator {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4

    Pixels() = default;
    Pixels(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4]; }
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    }
};

// The sheet in world units: half width and half height (the level pack's sheet).
struct SheetSize {
    float W = 9, H = 12;
};

// The height of a sheet picture `width` pixels wide.
int SheetPictureHeight(SheetSize sheet, int width);

// The largest centred part of `picture` with the sheet's proportions, scaled
// to `width` pixels wide (area-averaged when it shrinks, bilinear when it
// grows). Fully opaque.
Pixels FitToSheet(const Pixels& picture, SheetSize sheet, int width);

// Bilinear sample at normalised coordinates (u right, v down), clamped; out
// gets four channels 0..255.
void SampleBilinear(const Pixels& p, float u, float v, float out[4]);

}  // namespace generator
