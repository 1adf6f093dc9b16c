#include "generator/printed_picture.h"

#include <algorithm>
#include <cmath>

namespace generator {

namespace {

constexpr float kPi = 3.14159265f;

struct Composer {
    const Pixels& g;
    SheetSize s;
    Vector2 u;
    float D;

    void AtSheet(Vector2 p, float out[4]) const {
        SampleBilinear(g, (p.x + s.W) / (2 * s.W), (s.H - p.y) / (2 * s.H), out);
    }
    // G at q, which lies from p along u; off the sheet q is drawn back toward
    // p to the edge, whose paper has p's shade (clamping would take another).
    void Along(Vector2 p, Vector2 q, float out[4]) const {
        float t = 1;
        const Vector2 d = q - p;
        if (std::fabs(q.x) > s.W && d.x != 0) t = std::min(t, ((q.x > 0 ? s.W : -s.W) - p.x) / d.x);
        if (std::fabs(q.y) > s.H && d.y != 0) t = std::min(t, ((q.y > 0 ? s.H : -s.H) - p.y) / d.y);
        AtSheet(p + d * std::max(0.0f, t), out);
    }
    void Decoy(Vector2 p, float t, generator::Decoy kind, float out[4]) const {
        switch (kind) {
            case Decoy::Mirror:  // the band below the seam, mirrored
                Along(p, p + u * (D - 2 * t), out);
                return;
            case Decoy::Repeat:  // the band below the seam once more
                AtSheet(p, out);
                return;
            case Decoy::Stretch: {  // the seam drawn out, dipping into the band and back
                const float dip = 0.5f * D * std::sin(kPi * t / D);
                Along(p, p + u * (D - dip - t), out);
                return;
            }
        }
    }
};

}  // namespace

Pixels PrintedPicture(const Pixels& finished, SheetSize sheet, const Definition& d) {
    const int w = finished.width, h = finished.height;
    Pixels out(w, h);
    if (finished.empty()) return out;
    const Composer c{finished, sheet, AnswerNormal(d), d.distance};
    const Vector2 shift = c.u * c.D;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    for (int py = 0; py < h; ++py) {
        const float y = sheet.H - (static_cast<float>(py) + 0.5f) / fh * 2 * sheet.H;
        for (int px = 0; px < w; ++px) {
            const Vector2 p{-sheet.W + (static_cast<float>(px) + 0.5f) / fw * 2 * sheet.W, y};
            const float sd = AcrossLine1(d, p);
            float rgba[4];
            if (sd < 0)
                c.Along(p, p + shift, rgba);
            else if (sd <= c.D)
                c.Decoy(p, sd, d.decoy, rgba);
            else
                c.AtSheet(p, rgba);
            std::uint8_t* o = out.At(px, py);
            for (int k = 0; k < 4; ++k)
                o[k] = static_cast<std::uint8_t>(std::clamp(rgba[k] + 0.5f, 0.0f, 255.0f));
        }
    }
    for (int y = std::max(0, h - 3); y < h; ++y)
        for (int x = 0; x < std::min(3, w); ++x) std::copy(kPaperBack, kPaperBack + 4, out.At(x, y));
    return out;
}

}  // namespace generator
