/*
 * Paints a scene pixel by pixel from formulas in fractions of the width and height, so it scales
 * with the requested size. Each pixel starts as sky and later tests overwrite its colour, so their
 * order is the order of depth, from the sun to the door.
 */
#include "content/demo_picture.h"

#include <cmath>

namespace crease::content {

using engine::Color;

engine::Image PaintLandscape(int w, int h) {
    engine::Image img(w, h);
    const Color skyTop = Color::FromRGB(120, 180, 230), skyLow = Color::FromRGB(250, 228, 196);
    const Color sun = Color::FromRGB(255, 196, 64), hillFar = Color::FromRGB(128, 176, 112);
    const Color hillNear = Color::FromRGB(84, 140, 80), wall = Color::FromRGB(236, 120, 92);
    const Color roof = Color::FromRGB(140, 70, 60), door = Color::FromRGB(90, 60, 45);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;  // v down
            Color c = Color::Lerp(skyTop, skyLow, std::min(1.0f, v / 0.6f));
            // Multiplying by h / w measures both distances in picture widths, which keeps the sun
            // round when the picture is not square.
            if (std::hypot(u - 0.72f, (v - 0.2f) * h / w) < 0.11f) c = sun;
            if (v > 0.55f + 0.05f * std::sin(u * 7.0f)) c = hillFar;
            if (v > 0.68f + 0.06f * std::cos(u * 5.0f + 1.0f)) c = hillNear;
            // A house on the near hill.
            const bool inWall = u > 0.3f && u < 0.55f && v > 0.5f && v < 0.66f;
            const float roofTop = 0.38f, roofBase = 0.5f;
            // The half-width grows linearly from 0 at the peak to 0.16 at the base; at v = 0.44 it
            // is 0.08.
            const bool inRoof =
                v > roofTop && v <= roofBase &&
                std::fabs(u - 0.425f) < 0.16f * (v - roofTop) / (roofBase - roofTop);
            if (inWall) c = wall;
            if (inRoof) c = roof;
            if (u > 0.40f && u < 0.45f && v > 0.58f && v < 0.66f) c = door;
            img.SetPixel(x, y, c);
        }
    }
    return img;
}

}  // namespace crease::content
