/*
 * Clips each triangle against the four sides of a rectangle in turn and cuts what is left into
 * triangles again. ClipTriangles converts the corners to double, passes the polygon through CutBy
 * once per side, then converts back with ToVertex, which also pins positions to the bounds. Every
 * surviving triangle gets its own output vertices, so corners shared in the input are duplicated.
 * AllInside is the cheap test that tells whether any of this is needed.
 */
#include "platform/sdl/triangle_clip.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

// In double: a corner may lie at 1e30 while the cut lands near the screen.
struct Corner {
    double x, y, r, g, b, a, u, v;
};

Corner ToCorner(const SDL_Vertex& s) {
    return {s.position.x,
            s.position.y,
            static_cast<float>(s.color.r),
            static_cast<float>(s.color.g),
            static_cast<float>(s.color.b),
            static_cast<float>(s.color.a),
            s.tex_coord.x,
            s.tex_coord.y};
}

Uint8 ToByte(double f) {
    // Clamping comes first, so the rounded value always fits a byte.
    return static_cast<Uint8>(std::lround(std::clamp(f, 0.0, 255.0)));
}

SDL_Vertex ToVertex(const Corner& c, const SDL_FRect& b) {
    // Rounding may leave a cut corner a hair outside.
    const float x = std::clamp(static_cast<float>(c.x), b.x, b.x + b.w);
    const float y = std::clamp(static_cast<float>(c.y), b.y, b.y + b.h);
    return {{x, y},
            {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)},
            {static_cast<float>(c.u), static_cast<float>(c.v)}};
}

// From `p` toward `q`; `p` is the corner inside, so the step stays small.
Corner Lerp(const Corner& p, const Corner& q, double t) {
    auto at = [t](double a, double b) { return a + (b - a) * t; };
    return {at(p.x, q.x), at(p.y, q.y), at(p.r, q.r), at(p.g, q.g),
            at(p.b, q.b), at(p.a, q.a), at(p.u, q.u), at(p.v, q.v)};
}

bool Finite(const SDL_Vertex& v) {
    return std::isfinite(v.position.x) && std::isfinite(v.position.y);
}

// The borders count as inside, matching the >= 0 test in CutBy.
bool Inside(const SDL_Vertex& v, const SDL_FRect& b) {
    return v.position.x >= b.x && v.position.x <= b.x + b.w && v.position.y >= b.y &&
           v.position.y <= b.y + b.h;
}

// A convex polygon of at most 3 + 4 corners (each cut adds at most one).
using Polygon = std::vector<Corner>;

// Keeps the part of `in` where `distance` (signed, inside >= 0) holds.
template <typename Distance>
Polygon CutBy(const Polygon& in, Distance distance) {
    // Walks the edges in order, emitting the inside corners and the crossing points between them,
    // which preserves the winding. An empty polygon skips the loop, so the modulo never divides by
    // zero.
    Polygon out;
    for (size_t i = 0; i < in.size(); ++i) {
        const Corner& p = in[i];
        const Corner& q = in[(i + 1) % in.size()];
        const double dp = distance(p), dq = distance(q);
        if (dp >= 0) out.push_back(p);
        // The signs differ here, so the divisor is above zero. With the left side at x = 0, p.x =
        // 4 and q.x = -12 give distances 4 and -12, t = 4 / 16 = 0.25 and a cut at 4 - 16 * 0.25 =
        // 0.
        if ((dp >= 0) != (dq >= 0))
            out.push_back(dp >= 0 ? Lerp(p, q, dp / (dp - dq)) : Lerp(q, p, dq / (dq - dp)));
    }
    return out;
}

}  // namespace

bool AllInside(const std::vector<SDL_Vertex>& vertices, const SDL_FRect& bounds) {
    // An empty list counts as inside.
    for (const SDL_Vertex& v : vertices)
        if (!Finite(v) || !Inside(v, bounds)) return false;
    return true;
}

void ClipTriangles(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                   const SDL_FRect& bounds, std::vector<SDL_Vertex>* outVertices,
                   std::vector<int>* outIndices) {
    // The outputs are emptied before the inputs are read, so they must not be the same vectors.
    outVertices->clear();
    outIndices->clear();
    const double x0 = bounds.x, x1 = static_cast<double>(bounds.x) + bounds.w, y0 = bounds.y,
                 y1 = static_cast<double>(bounds.y) + bounds.h;
    // Leftover indices that do not fill a triple are ignored. The indices themselves are not
    // range-checked and must be valid for `vertices`.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::array<const SDL_Vertex*, 3> tri = {
            &vertices[static_cast<size_t>(indices[t])],
            &vertices[static_cast<size_t>(indices[t + 1])],
            &vertices[static_cast<size_t>(indices[t + 2])]};
        // This must come before the cuts, since comparisons and interpolation with NaN or infinity
        // give no usable corners.
        if (!Finite(*tri[0]) || !Finite(*tri[1]) || !Finite(*tri[2])) continue;
        Polygon poly = {ToCorner(*tri[0]), ToCorner(*tri[1]), ToCorner(*tri[2])};
        poly = CutBy(poly, [x0](const Corner& c) { return c.x - x0; });
        poly = CutBy(poly, [x1](const Corner& c) { return x1 - c.x; });
        poly = CutBy(poly, [y0](const Corner& c) { return c.y - y0; });
        poly = CutBy(poly, [y1](const Corner& c) { return y1 - c.y; });
        if (poly.size() < 3) continue;  // wholly outside
        const int first = static_cast<int>(outVertices->size());
        for (const Corner& c : poly) outVertices->push_back(ToVertex(c, bounds));
        // Four corners starting at index 10 give the triangles 10, 11, 12 and 10, 12, 13. The fan
        // covers the polygon exactly because cutting a triangle by straight lines keeps it convex.
        for (size_t k = 1; k + 1 < poly.size(); ++k) {  // a fan from the first corner
            outIndices->push_back(first);
            outIndices->push_back(first + static_cast<int>(k));
            outIndices->push_back(first + static_cast<int>(k) + 1);
        }
    }
}

}  // namespace platform
