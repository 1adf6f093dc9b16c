/*
 * Chooses where a motif goes on the finished picture, and how large, so that the printed sheet can
 * still show it after the fold. PlaceMotif reduces the motif to the corners of its outline cells,
 * then tries sizes and shifts until FoldShows accepts each corner and its shadow.
 */
#include "content/motif_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace crease::content {

using engine::Image;
using engine::Vector2;

bool FoldShows(SheetSize sheet, const AnswerGeometry& a, Vector2 p, float margin) {
    auto onPaper = [&](Vector2 q) {
        return std::fabs(q.x) <= sheet.W - margin && std::fabs(q.y) <= sheet.H - margin;
    };
    if (!onPaper(p)) return false;
    const float s = Vector2::Dot(p - a.point1, a.normal);
    return s >= a.distance || onPaper(p - a.normal * a.distance);
}

namespace {

constexpr int kCells = 48;       // along the motif's longer side
constexpr int kVisibleAlpha = 2;  // of 255: faint glows count too

// Corners of the motif's outline cells, normalised (u right, v down).
std::vector<Vector2> OutlineCorners(const Image& motif) {
    const int longer = std::max(motif.width, motif.height);
    // Rounded up, so a motif of 100 by 30 pixels gets 48 by 15 cells (14.4 before rounding).
    const int cw = std::max(1, (motif.width * kCells + longer - 1) / longer);
    const int ch = std::max(1, (motif.height * kCells + longer - 1) / longer);
    std::vector<char> filled(static_cast<size_t>(cw) * ch, 0);
    for (int y = 0; y < motif.height; ++y) {
        const std::uint8_t* row = &motif.rgba[static_cast<size_t>(y) * motif.width * 4];
        const int cy = y * ch / motif.height;
        for (int x = 0; x < motif.width; ++x)
            if (row[x * 4 + 3] >= kVisibleAlpha) filled[static_cast<size_t>(cy) * cw + x * cw / motif.width] = 1;
    }
    auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < cw && y < ch && filled[static_cast<size_t>(y) * cw + x];
    };
    std::vector<Vector2> corners;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            // Cells with four filled neighbours are skipped; beyond the grid counts as empty, so
            // filled cells on its border are kept.
            if (!at(x, y) || (at(x - 1, y) && at(x + 1, y) && at(x, y - 1) && at(x, y + 1)))
                continue;
            for (int k = 0; k < 4; ++k)
                corners.push_back({static_cast<float>(x + (k & 1)) / cw,
                                   static_cast<float>(y + (k >> 1)) / ch});
        }
    return corners;
}

}  // namespace

MotifPlacement PlaceMotif(const Image& motif, SheetSize sheet, const AnswerGeometry& a,
                          float motifScale, Vector2 shadow) {
    const float boxW = 2 * sheet.W * motifScale, boxH = 0.7f * 2 * sheet.H;
    const float fit = std::min(boxW / static_cast<float>(motif.width),
                               boxH / static_cast<float>(motif.height));
    const Vector2 full{motif.width * fit, motif.height * fit};
    const std::vector<Vector2> corners = OutlineCorners(motif);
    // A motif with no visible pixel has no corners and passes at once, centred at full size.
    auto fits = [&](Vector2 centre, Vector2 size) {
        for (Vector2 c : corners) {
            const Vector2 p{centre.x + (c.x - 0.5f) * size.x, centre.y + (0.5f - c.y) * size.y};
            if (!FoldShows(sheet, a, p, kMotifMargin) ||
                !FoldShows(sheet, a, p + shadow, kMotifMargin))
                return false;
        }
        return true;
    };
    // Largest first; at each size the smallest shift toward answer line 2's side.
    constexpr float kShiftStep = 0.05f;
    for (float scale = 1.0f; scale >= 0.5f; scale -= 0.02f) {
        const Vector2 size = full * scale;
        for (float t = 0; t <= a.distance + 1.0f; t += kShiftStep)
            if (fits(a.normal * t, size)) return {a.normal * t, size};
    }
    // Nothing fitted: half size, shifted by half the fold distance, and not itself tested by fits.
    return {a.normal * (a.distance * 0.5f), full * 0.5f};
}

}  // namespace crease::content
