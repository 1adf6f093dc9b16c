#include "generator/pixels.h"

#include <algorithm>
#include <cmath>

namespace generator {

int SheetPictureHeight(SheetSize sheet, int width) {
    const double h = std::round(static_cast<double>(width) * sheet.H / sheet.W);
    return std::isfinite(h) && h >= 1 ? static_cast<int>(std::min(h, 1e6)) : 1;
}

namespace {

struct Crop {
    int x = 0, y = 0, width = 0, height = 0;
};

Crop CentredCrop(const Pixels& p, SheetSize sheet) {
    Crop c{0, 0, p.width, p.height};
    const double aspect = static_cast<double>(sheet.W) / sheet.H;  // width / height
    if (static_cast<double>(p.width) / p.height > aspect) {
        c.width = std::max(1, static_cast<int>(std::lround(p.height * aspect)));
        c.x = (p.width - c.width) / 2;
    } else {
        c.height = std::max(1, static_cast<int>(std::lround(p.width / aspect)));
        c.y = (p.height - c.height) / 2;
    }
    return c;
}

// Every source pixel adds into the output pixel it falls in: one pass over
// a large photo, in integers.
Pixels Shrink(const Pixels& p, const Crop& c, int w, int h) {
    std::vector<std::uint32_t> sum(static_cast<size_t>(w) * h * 3, 0);
    std::vector<std::uint32_t> count(static_cast<size_t>(w) * h, 0);
    std::vector<int> column(static_cast<size_t>(c.width));
    for (int x = 0; x < c.width; ++x)
        column[static_cast<size_t>(x)] =
            static_cast<int>(static_cast<std::int64_t>(x) * w / c.width);
    for (int y = 0; y < c.height; ++y) {
        const int oy = static_cast<int>(static_cast<std::int64_t>(y) * h / c.height);
        const std::uint8_t* row = p.At(c.x, c.y + y);
        std::uint32_t* sums = &sum[static_cast<size_t>(oy) * w * 3];
        std::uint32_t* counts = &count[static_cast<size_t>(oy) * w];
        for (int x = 0; x < c.width; ++x) {
            const int ox = column[static_cast<size_t>(x)];
            const std::uint8_t* px = row + static_cast<size_t>(x) * 4;
            std::uint32_t* s = sums + static_cast<size_t>(ox) * 3;
            s[0] += px[0];
            s[1] += px[1];
            s[2] += px[2];
            ++counts[ox];
        }
    }
    Pixels out(w, h);
    for (size_t i = 0; i < count.size(); ++i) {
        const std::uint32_t n = std::max<std::uint32_t>(1, count[i]);
        for (size_t k = 0; k < 3; ++k)
            out.rgba[i * 4 + k] = static_cast<std::uint8_t>((sum[i * 3 + k] + n / 2) / n);
        out.rgba[i * 4 + 3] = 255;
    }
    return out;
}

Pixels Grow(const Pixels& p, const Crop& c, int w, int h) {
    Pixels out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixel centres of the crop, as picture coordinates.
            const float sx = static_cast<float>(c.x) +
                             (static_cast<float>(x) + 0.5f) * static_cast<float>(c.width) /
                                 static_cast<float>(w) - 0.5f;
            const float sy = static_cast<float>(c.y) +
                             (static_cast<float>(y) + 0.5f) * static_cast<float>(c.height) /
                                 static_cast<float>(h) - 0.5f;
            float rgba[4];
            SampleBilinear(p, sx / static_cast<float>(std::max(1, p.width - 1)),
                           sy / static_cast<float>(std::max(1, p.height - 1)), rgba);
            std::uint8_t* o = out.At(x, y);
            for (int k = 0; k < 3; ++k) o[k] = static_cast<std::uint8_t>(std::lround(rgba[k]));
            o[3] = 255;
        }
    return out;
}

}  // namespace

Pixels FitToSheet(const Pixels& picture, SheetSize sheet, int width) {
    if (picture.empty() || width <= 0) return {};
    const int height = SheetPictureHeight(sheet, width);
    const Crop c = CentredCrop(picture, sheet);
    if (c.width >= width && c.height >= height) return Shrink(picture, c, width, height);
    return Grow(picture, c, width, height);
}

void SampleBilinear(const Pixels& p, float u, float v, float out[4]) {
    // The same pixel mapping as the game's pictures: 0 and 1 are the centres
    // of the first and the last pixel.
    const float fx = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(p.width - 1);
    const float fy = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(p.height - 1);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, p.width - 1), y1 = std::min(y0 + 1, p.height - 1);
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    const std::uint8_t *a = p.At(x0, y0), *b = p.At(x1, y0), *c = p.At(x0, y1),
                       *d = p.At(x1, y1);
    for (int k = 0; k < 4; ++k) {
        const float top = a[k] + (b[k] - a[k]) * tx;
        const float bottom = c[k] + (d[k] - c[k]) * tx;
        out[k] = top + (bottom - top) * ty;
    }
}

}  // namespace generator
