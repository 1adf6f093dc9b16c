// Photo-like test pictures, made in code from an index: a sky graded to a
// horizon, hills, a sun, a scatter of soft blobs and fine grain, so that
// every picture has the texture and the plain areas of a real photo.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "generator/pixels.h"

namespace crease::testing {

// Draws a picture that depends only on the index and size, so a test gets the same pixels on every
// run. Numbers drawn from a seeded generator first fix the scene in fractions of the picture; each
// pixel is then coloured by layers: sky or land, sun, blobs, grain.
inline generator::Pixels PhotoLikePicture(int index, int width, int height) {
    generator::Pixels p(width, height);
    std::uint64_t state = 0x1234567ull + static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15ull;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The top 24 bits fit a float exactly, so the result stays in [0, 1). The order of the
        // calls is part of the picture: an added or moved draw changes everything after it.
        return static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
    };
    const float horizon = 0.35f + 0.3f * next();
    const float sky[3] = {90 + 120 * next(), 120 + 100 * next(), 200 + 55 * next()};
    const float land[3] = {40 + 120 * next(), 60 + 120 * next(), 20 + 60 * next()};
    const float hillPhase = 6.28f * next(), hillFreq = 2 + 5 * next();
    const float sunX = next(), sunY = horizon * next(), sunR = 0.05f + 0.1f * next();
    struct Blob {
        float x, y, r, c[3];
    };
    Blob blobs[12];
    for (Blob& b : blobs) b = {next(), next(), 0.03f + 0.12f * next(), {255 * next(), 255 * next(), 255 * next()}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
            // Stays between about 0.27 and 0.73, so the division by it below is safe from zero.
            const float ground = horizon + 0.08f * std::sin(hillFreq * 6.28f * u + hillPhase);
            float c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = v < ground ? sky[k] * (0.7f + 0.3f * v / ground)
                                  : land[k] * (0.6f + 0.6f * (v - ground));
            // Distances are measured in picture heights, which keeps the sun and blobs round when
            // the picture is not square.
            const float aspect = static_cast<float>(width) / static_cast<float>(height);
            auto dist = [&](float bx, float by) {
                return std::hypot((u - bx) * aspect, v - by);
            };
            if (dist(sunX, sunY) < sunR)
                for (float& ck : c) ck = std::min(255.0f, ck + 90);
            for (const Blob& b : blobs) {
                // Full colour up to half the radius, then a fade: at three quarters, t is 0.25 and
                // the mix is half.
                const float t = std::clamp(1.0f - dist(b.x, b.y) / b.r, 0.0f, 1.0f);
                for (int k = 0; k < 3; ++k) c[k] += (b.c[k] - c[k]) * std::min(1.0f, 2 * t);
            }
            // Grain: a hash of the pixel, the same for every run.
            std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^
                              static_cast<std::uint32_t>(y) * 19349663u ^
                              static_cast<std::uint32_t>(index) * 83492791u;
            h = (h ^ (h >> 13)) * 0x5bd1e995u;
            // From -6 to 6, the same for all three channels, so grain changes brightness.
            const float grain = static_cast<float>(h >> 24) / 255.0f * 12 - 6;
            std::uint8_t* o = p.At(x, y);
            for (int k = 0; k < 3; ++k)
                o[k] = static_cast<std::uint8_t>(std::clamp(c[k] + grain, 0.0f, 255.0f));
            o[3] = 255;
        }
    return p;
}

}  // namespace crease::testing
