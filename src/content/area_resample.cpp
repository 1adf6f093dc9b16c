/*
 * Resizes an image in two passes, one per axis, driven by tables of weights. Spans works out once
 * which source pixels each destination index covers; the horizontal pass gathers every source row
 * into a float buffer, and the vertical pass combines those rows and divides the alpha out again.
 * The first pass must be complete before the second starts, because one output row may read
 * several rows of the buffer.
 */
#include "content/area_resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/picture_rows.h"

namespace crease::content {

namespace {

// For each destination index, the source indices it covers and their weights
// (summing to 1).
struct Span {
    int first = 0;
    std::vector<float> weights;
};

// Shrinking 5 pixels to 2 gives a step of 2.5: index 0 covers 0 to 2.5, so pixels 0, 1 and 2 get
// weights 0.4, 0.4 and 0.2, and index 1 starts at pixel 2 with 0.2, 0.4 and 0.4.
std::vector<Span> Spans(int from, int to) {
    std::vector<Span> spans(static_cast<size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        double a = i * step, b = (i + 1) * step;
        if (step < 1) {  // enlarging: one source pixel wide, centred on the sample
            const double c = (i + 0.5) * step;
            // The clamp keeps the window inside the source. Going from 2 pixels to 4, index 0
            // takes pixel 0 alone, and index 1 blends pixels 0 and 1 by 0.75 and 0.25.
            a = std::clamp(c - 0.5, 0.0, from - 1.0);
            b = a + 1;
        }
        Span& s = spans[static_cast<size_t>(i)];
        s.first = static_cast<int>(std::floor(a));
        // A pixel that begins exactly at b is not covered, hence ceil minus one; the min stops
        // rounding from reaching past the last pixel.
        const int last = std::min(from - 1, static_cast<int>(std::ceil(b)) - 1);
        double total = 0;
        for (int k = s.first; k <= last; ++k) {
            const double w = std::min<double>(b, k + 1) - std::max<double>(a, k);
            s.weights.push_back(static_cast<float>(std::max(0.0, w)));
            total += std::max(0.0, w);
        }
        for (float& w : s.weights) w = static_cast<float>(w / total);
    }
    return spans;
}

}  // namespace

engine::Image AreaResample(const engine::Image& src, int width, int height) {
    // Also keeps a zero size from reaching the divisions in Spans.
    if (src.empty() || width <= 0 || height <= 0) return {};
    const std::vector<Span> xs = Spans(src.width, width), ys = Spans(src.height, height);
    // Horizontal pass into premultiplied floats, then the vertical pass.
    std::vector<float> mid(static_cast<size_t>(width) * src.height * 4);
    ForEachRow(src.height, [&](int y) {
        const std::uint8_t* row = &src.rgba[static_cast<size_t>(y) * src.width * 4];
        float* out = &mid[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            const Span& s = xs[static_cast<size_t>(x)];
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < s.weights.size(); ++k) {
                const std::uint8_t* p = row + (s.first + static_cast<int>(k)) * 4;
                const float wa = s.weights[k] * p[3];
                acc[0] += wa * p[0];
                acc[1] += wa * p[1];
                acc[2] += wa * p[2];
                acc[3] += wa;
            }
            std::copy(acc, acc + 4, out + x * 4);
        }
    });
    engine::Image out(width, height);
    ForEachRow(height, [&](int y) {
        const Span& s = ys[static_cast<size_t>(y)];
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < s.weights.size(); ++k) {
                const float* p =
                    &mid[(static_cast<size_t>(s.first + static_cast<int>(k)) * width + x) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += s.weights[k] * p[c];
            }
            std::uint8_t* d = PixelAt(out, x, y);
            const float alpha = acc[3];  // 0 .. 255
            if (alpha <= 0) continue;    // stays transparent black
            // Dividing by the summed alpha restores straight colour: an opaque 200 averaged
            // equally with a transparent pixel gives 25500 / 127.5 = 200, at alpha 128.
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>(std::clamp(std::lround(acc[c] / alpha), 0L, 255L));
            d[3] = static_cast<std::uint8_t>(std::clamp(std::lround(alpha), 0L, 255L));
        }
    });
    return out;
}

}  // namespace crease::content
