#include "content/level_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "content/picture_rows.h"

namespace crease::content {

using engine::Color;
using engine::Image;
using engine::Vector2;

Vector2 NormalToward(float angleDegrees, Vector2 from, Vector2 towards) {
    const float a = angleDegrees * engine::kDeg2Rad;
    Vector2 n{-std::sin(a), std::cos(a)};
    if (Vector2::Dot(towards - from, n) < 0) n = -n;
    return n;
}

namespace {

float SignedDistance(const AnswerGeometry& a, Vector2 p) {
    return Vector2::Dot(p - a.point1, a.normal);
}

// Picture coordinates over the sheet: u right, v down.
void SampleSheet(const FixedSampler& g, SheetSize s, Vector2 p, std::uint8_t* out) {
    g.At((p.x + s.W) / (2 * s.W), (s.H - p.y) / (2 * s.H), out);
}

// Samples the finished picture at q, which lies from p along u. Off the
// sheet q is drawn back toward p to the sheet's edge: the edge is plain
// paper of the same shade, where clamping q would take another shade.
void SampleAlong(const FixedSampler& g, SheetSize s, Vector2 p, Vector2 q, std::uint8_t* out) {
    float t = 1;
    const Vector2 d = q - p;
    if (std::fabs(q.x) > s.W && d.x != 0) t = std::min(t, ((q.x > 0 ? s.W : -s.W) - p.x) / d.x);
    if (std::fabs(q.y) > s.H && d.y != 0) t = std::min(t, ((q.y > 0 ? s.H : -s.H) - p.y) / d.y);
    SampleSheet(g, s, p + d * std::max(0.0f, t), out);
}

// The strip shows the finished picture again, taken from elsewhere across
// the lines (every sample is moved along u only, and the paper's shading does
// not change along u, so off the motif the strip is plain paper).
void DecoyColour(const FixedSampler& g, SheetSize s, const AnswerGeometry& a, Vector2 p, float sd,
                 Decoy d, std::uint8_t* out) {
    const Vector2 u = a.normal;
    const float D = a.distance;
    // In the finished picture the strip goes in at s = D; t runs 0 .. D across it.
    const float t = sd;
    switch (d) {
        case Decoy::Mirror:  // the band below the seam, mirrored: s = D - t
            SampleAlong(g, s, p, p + u * (D - 2 * t), out);
            return;
        case Decoy::Repeat:  // the band below the seam once more: s = t
            SampleSheet(g, s, p, out);
            return;
        case Decoy::Stretch: {  // the seam drawn out, dipping into the band below
            // and back: joins the picture on both sides, and the motif looks
            // longer than it should.
            const float dip = 0.5f * D * std::sin(engine::kPi * t / D);
            SampleAlong(g, s, p, p + u * (D - dip - t), out);
            return;
        }
        case Decoy::Blank:
            break;
    }
    SampleAlong(g, s, p, p + u * D * 0.5f, out);
}

void Copy(const std::uint8_t* from, std::uint8_t* to) {
    std::memcpy(to, from, 4);
}

}  // namespace

int PictureHeight(SheetSize sheet, int width) {
    const double h = std::round(static_cast<double>(width) * sheet.H / sheet.W);
    return std::isfinite(h) && h >= 1 ? static_cast<int>(std::min(h, 1e6)) : 1;
}

LevelPictures ComposeLevelPictures(const Image& finished, SheetSize sheet,
                                   const AnswerGeometry& answer, Decoy decoy, Color paperBack,
                                   int pixelWidth) {
    const int w = pixelWidth;
    const int h = PictureHeight(sheet, pixelWidth);
    LevelPictures out;
    out.printed = Image(w, h);
    out.finished = Image(w, h);
    out.half1 = Image(w, h);
    out.half2 = Image(w, h);
    const Vector2 shift = answer.normal * answer.distance;
    const FixedSampler g(finished);
    const float overlap = 2.0f * (2 * sheet.W / static_cast<float>(w));  // two pixels
    // Every pixel is independent of the others: rows run on several threads.
    ForEachRow(h, [&](int py) {
        for (int px = 0; px < w; ++px) {
            const Vector2 p{-sheet.W + (px + 0.5f) / w * 2 * sheet.W,
                            sheet.H - (py + 0.5f) / h * 2 * sheet.H};
            const float sd = SignedDistance(answer, p);
            std::uint8_t* here = PixelAt(out.finished, px, py);
            SampleSheet(g, sheet, p, here);
            std::uint8_t* printed = PixelAt(out.printed, px, py);
            if (sd < 0)
                SampleAlong(g, sheet, p, p + shift, printed);
            else if (sd <= answer.distance)
                DecoyColour(g, sheet, answer, p, sd, decoy, printed);
            else
                Copy(here, printed);
            // Half 1 is placed at -D u on the sheet, so it first covers the part
            // that is dragged; half 2 stays in place. They overlap by a few
            // pixels, so that their filtered edges leave no seam between them.
            // Off its part a half keeps the picture's colour, fully
            // transparent, so filtering at its edge fades it without darkening.
            std::uint8_t* h1 = PixelAt(out.half1, px, py);
            std::uint8_t* h2 = PixelAt(out.half2, px, py);
            Copy(here, h1);
            Copy(here, h2);
            if (sd >= answer.distance + overlap) h1[3] = 0;
            if (sd <= answer.distance - overlap) h2[3] = 0;
        }
    });
    // The back side samples picture coordinate (0, 0): the bottom-left corner.
    for (int y = h - 3; y < h; ++y)
        for (int x = 0; x < 3; ++x) out.printed.SetPixel(x, y, paperBack);
    out.half1Outline = ClipSheet(sheet, answer, answer.distance, true);
    out.half2Outline = ClipSheet(sheet, answer, answer.distance, false);
    return out;
}

std::vector<Vector2> ClipSheet(SheetSize s, const AnswerGeometry& a, float limit, bool keepBelow) {
    const std::vector<Vector2> rect = {{-s.W, -s.H}, {s.W, -s.H}, {s.W, s.H}, {-s.W, s.H}};
    auto inside = [&](Vector2 p) {
        const float d = SignedDistance(a, p) - limit;
        return keepBelow ? d <= 0 : d >= 0;
    };
    std::vector<Vector2> out;
    for (size_t i = 0; i < rect.size(); ++i) {
        const Vector2 A = rect[i], B = rect[(i + 1) % rect.size()];
        const bool ia = inside(A), ib = inside(B);
        if (ia) out.push_back(A);
        if (ia != ib) {
            const float da = SignedDistance(a, A) - limit, db = SignedDistance(a, B) - limit;
            const float t = da / (da - db);
            out.push_back(A + (B - A) * t);
        }
    }
    return out;
}

void AddScreenCopies(LevelPictures& pictures, bool special) {
    auto atMostWide = [](const Image& full, int maxWidth) {
        if (full.empty() || full.width <= maxWidth) return Image();
        return engine::Resized(full, maxWidth, full.height * maxWidth / full.width);
    };
    pictures.completed = atMostWide(pictures.finished, kCompletedPictureWidth);
    pictures.hint = atMostWide(pictures.finished, kHintPictureWidth);
    if (special) pictures.offer = atMostWide(pictures.printed, kOfferPictureWidth);
}

}  // namespace crease::content
