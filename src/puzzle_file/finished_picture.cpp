#include "puzzle_file/finished_picture.h"

#include <algorithm>
#include <cmath>

namespace puzzle_file {

generator::Pixels FinishedFromPrinted(const generator::Pixels& printed, generator::SheetSize sheet,
                                      const generator::Definition& d) {
    const int w = printed.width, h = printed.height;
    generator::Pixels out(w, h);
    if (printed.empty()) return out;
    const generator::Vector2 u = generator::AnswerNormal(d);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    auto sample = [&](generator::Vector2 p, std::uint8_t* o) {
        float rgba[4];
        generator::SampleBilinear(printed, (p.x + sheet.W) / (2 * sheet.W), (sheet.H - p.y) / (2 * sheet.H), rgba);
        // Adding 0.5 rounds to nearest; the clamp comes before the cast because a float outside
        // the byte's range has no defined conversion.
        for (int k = 0; k < 4; ++k) o[k] = static_cast<std::uint8_t>(std::clamp(rgba[k] + 0.5f, 0.0f, 255.0f));
    };
    for (int py = 0; py < h; ++py) {
        // Rows run down while y runs up: with H = 1 and 100 rows, row 0 has its centre at 0.99.
        const float y = sheet.H - (static_cast<float>(py) + 0.5f) / fh * 2 * sheet.H;
        for (int px = 0; px < w; ++px) {
            const generator::Vector2 p{-sheet.W + (static_cast<float>(px) + 0.5f) / fw * 2 * sheet.W, y};
            std::uint8_t* o = out.At(px, py);
            if (generator::AcrossLine1(d, p) > d.distance) {
                std::copy(printed.At(px, py), printed.At(px, py) + 4, o);
                continue;
            }
            // Shifted back across line 1; where that leaves the sheet, the
            // farthest point back that is still on it.
            float t = d.distance;
            // Each limit keeps p - u * t inside one edge. With W = 1, p.x = -0.9, u = (1, 0) and
            // distance 0.3, t drops to 0.1 and the sample lies on the edge x = -1.
            if (u.x > 0) t = std::min(t, (p.x + sheet.W) / u.x);
            if (u.x < 0) t = std::min(t, (p.x - sheet.W) / u.x);
            if (u.y > 0) t = std::min(t, (p.y + sheet.H) / u.y);
            if (u.y < 0) t = std::min(t, (p.y - sheet.H) / u.y);
            sample(p - u * std::max(0.0f, t), o);
        }
    }
    return out;
}

}  // namespace puzzle_file
