// Helpers for composing pictures quickly: bilinear sampling of an RGBA8
// picture in 8-bit fixed point, and running rows on several threads.
#pragma once

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/texture.h"
#include "engine/thread_start.h"

namespace crease::content {

// Samples `image` at normalised coordinates (u right, v down), clamped, with
// the same pixel mapping as engine::Image::Sample.
class FixedSampler {
  public:
    explicit FixedSampler(const engine::Image& image)
        : px_(image.rgba.data()), w_(image.width), h_(image.height) {}

    void At(float u, float v, std::uint8_t* out) const {
        const float fx = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(w_ - 1);
        const float fy = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(h_ - 1);
        const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);  // fx, fy >= 0
        const int tx = static_cast<int>((fx - static_cast<float>(x0)) * 256.0f);
        const int ty = static_cast<int>((fy - static_cast<float>(y0)) * 256.0f);
        const int x1 = std::min(x0 + 1, w_ - 1), y1 = std::min(y0 + 1, h_ - 1);
        const std::uint8_t* a = px_ + (static_cast<size_t>(y0) * w_ + x0) * 4;
        const std::uint8_t* b = px_ + (static_cast<size_t>(y0) * w_ + x1) * 4;
        const std::uint8_t* c = px_ + (static_cast<size_t>(y1) * w_ + x0) * 4;
        const std::uint8_t* d = px_ + (static_cast<size_t>(y1) * w_ + x1) * 4;
        for (int k = 0; k < 4; ++k) {
            const int top = a[k] * (256 - tx) + b[k] * tx;
            const int bottom = c[k] * (256 - tx) + d[k] * tx;
            out[k] = static_cast<std::uint8_t>((top * (256 - ty) + bottom * ty + 32768) >> 16);
        }
    }

  private:
    const std::uint8_t* px_;
    int w_, h_;
};

// The most threads one picture's rows are split over. A build whose threads
// are costly (the browser's, where each is a worker with its own copy of the
// runtime) sets its own, CREASE_PICTURE_ROW_THREADS.
#ifdef CREASE_PICTURE_ROW_THREADS
inline constexpr unsigned kMaxRowThreads = CREASE_PICTURE_ROW_THREADS;
#else
inline constexpr unsigned kMaxRowThreads = 8;
#endif

// Runs rowFn(y) for every y in [0, rows), split into bands on a few threads.
template <typename RowFn>
void ForEachRow(int rows, RowFn rowFn) {
    const int threads =
        static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMaxRowThreads));
    if (threads == 1 || rows < 64) {
        for (int y = 0; y < rows; ++y) rowFn(y);
        return;
    }
    std::vector<std::thread> pool;
    const int band = (rows + threads - 1) / threads;
    for (int t = 0; t < threads; ++t) {
        const int from = t * band, to = std::min(rows, from + band);
        if (from >= to) break;
        // A band whose thread cannot start is done here, before the next.
        pool.push_back(engine::StartOrRunHere(
            [=] {
                for (int y = from; y < to; ++y) rowFn(y);
            },
            "a picture's rows"));
    }
    for (std::thread& th : pool)
        if (th.joinable()) th.join();
}

inline std::uint8_t* PixelAt(engine::Image& image, int x, int y) {
    return &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
}

}  // namespace crease::content
