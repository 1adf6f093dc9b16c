#include "engine/draw_cover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

namespace engine {
namespace {

struct Box {
    float x0, y0, x1, y1;
    bool empty() const { return !(x1 > x0) || !(y1 > y0); }
};

Box Intersect(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
            std::min(a.y1, b.y1)};
}

// Back ends round a rectangle's edges to whole pixels in their own ways (a
// copy truncates, triangles take the pixel centres): a margin of two pixels
// keeps the judgement on the safe side of every rounding.
constexpr float kMargin = 2.0f;

// Every pixel the command may touch, on the target; empty when none.
Box Reach(const DrawCommand& c, const Box& target) {
    Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (int i : c.indices) {
        if (i < 0 || i >= static_cast<int>(c.vertices.size())) continue;
        const DrawVertex& v = c.vertices[static_cast<size_t>(i)];
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return target;  // judged by the back end
        b = {std::min(b.x0, v.x), std::min(b.y0, v.y), std::max(b.x1, v.x), std::max(b.y1, v.y)};
    }
    b = {b.x0 - kMargin, b.y0 - kMargin, b.x1 + kMargin, b.y1 + kMargin};
    if (c.clipped)
        b = Intersect(b, {std::floor(c.clip.x) - kMargin, std::floor(c.clip.y) - kMargin,
                          std::ceil(c.clip.x + c.clip.w) + kMargin,
                          std::ceil(c.clip.y + c.clip.h) + kMargin});
    return Intersect(b, target);
}

bool Opaque(const Color& c) {
    return c.a * 255.0f + 0.5f >= 255.0f;  // the back ends' byte is 255
}

// Every corner's alpha byte 0: blended, the command leaves every pixel as it was.
bool Invisible(const DrawCommand& c) {
    return std::all_of(c.vertices.begin(), c.vertices.end(),
                       [](const DrawVertex& v) { return v.color.a * 255.0f + 0.5f < 1.0f; });
}

// Panels of up to nine parts are looked at quad by quad for what they cover.
constexpr size_t kMostQuads = 9;

// The pixels one quad of a command (indices[at .. at + 6), two triangles
// over four corners) surely paints with no see-through pixel: it must be one
// axis-aligned rectangle, opaque in every corner, in one colour or with a
// picture opaque wherever the rectangle samples it. Edges at or past the
// target's reach to infinity. Empty when the quad is anything else.
Box QuadCovered(const DrawCommand& c, size_t at, const Box& target) {
    const Box none{0, 0, 0, 0};
    const auto& v = c.vertices;
    std::array<int, 4> quad{-1, -1, -1, -1};
    size_t corners = 0;
    for (size_t k = 0; k < 6; ++k) {
        const int i = c.indices[at + k];
        if (i < 0 || i >= static_cast<int>(v.size())) return none;
        if (std::find(quad.begin(), quad.begin() + corners, i) != quad.begin() + corners) continue;
        if (corners == 4) return none;
        quad[corners++] = i;
    }
    if (corners != 4) return none;
    // The two triangles must be the rectangle's halves: each shares the
    // diagonal, so they hold three different corners each, and the corners
    // left out of each one differ.
    Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
    float u0 = INFINITY, v0 = INFINITY, u1 = -INFINITY, v1 = -INFINITY;
    for (int i : quad) {
        const DrawVertex& p = v[static_cast<size_t>(i)];
        if (!Opaque(p.color) || !std::isfinite(p.x) || !std::isfinite(p.y)) return none;
        b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
        u0 = std::min(u0, p.u), v0 = std::min(v0, p.v), u1 = std::max(u1, p.u),
        v1 = std::max(v1, p.v);
    }
    auto corner = [&](int i) {
        const DrawVertex& p = v[static_cast<size_t>(i)];
        const bool left = p.x == b.x0, right = p.x == b.x1;
        const bool top = p.y == b.y0, bottom = p.y == b.y1;
        if (!(left || right) || !(top || bottom)) return -1;
        return (right ? 1 : 0) + (bottom ? 2 : 0);
    };
    std::array<bool, 4> seen{};
    for (int i : quad) {
        const int k = corner(i);
        if (k < 0) return none;
        seen[static_cast<size_t>(k)] = true;
    }
    if (std::find(seen.begin(), seen.end(), false) != seen.end()) return none;
    int missing[2];
    for (int t = 0; t < 2; ++t) {
        const int a = corner(c.indices[at + t * 3]);
        const int b2 = corner(c.indices[at + t * 3 + 1]);
        const int d = corner(c.indices[at + t * 3 + 2]);
        if (a == b2 || b2 == d || a == d) return none;
        missing[t] = 6 - a - b2 - d;
    }
    // The missing corners of the two triangles are opposite ones (0-3 or 1-2).
    if (missing[0] + missing[1] != 3) return none;
    if (c.texture && !c.texture->opaque() && !c.texture->OpaqueWithin(u0, v0, u1, v1))
        return none;
    Box sure{b.x0 + kMargin, b.y0 + kMargin, b.x1 - kMargin, b.y1 - kMargin};
    if (b.x0 <= target.x0) sure.x0 = -INFINITY;
    if (b.y0 <= target.y0) sure.y0 = -INFINITY;
    if (b.x1 >= target.x1) sure.x1 = INFINITY;
    if (b.y1 >= target.y1) sure.y1 = INFINITY;
    if (c.clipped)
        sure = Intersect(sure, {c.clip.x + kMargin, c.clip.y + kMargin,
                                c.clip.x + c.clip.w - kMargin, c.clip.y + c.clip.h - kMargin});
    return sure.empty() ? none : sure;
}

double Area(const Box& b) {
    return b.empty() ? 0.0 : static_cast<double>(b.x1 - b.x0) * (b.y1 - b.y0);
}

// The largest rectangle a command surely paints opaque: the command itself
// when it is one rectangle, the middle of a nine-part panel, a picture's
// opaque quad. Empty when it has none.
Box SurelyCovered(const DrawCommand& c, const Box& target) {
    Box best{0, 0, 0, 0};
    if (c.indices.size() % 6 != 0 || c.indices.size() > 6 * kMostQuads) return best;
    for (size_t at = 0; at < c.indices.size(); at += 6) {
        const Box b = QuadCovered(c, at, target);
        if (Area(Intersect(b, target)) > Area(Intersect(best, target))) best = b;
    }
    return best;
}

bool Inside(const Box& inner, const Box& outer) {
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 &&
           inner.y1 <= outer.y1;
}

bool Uniform(const DrawCommand& c) {
    for (const DrawVertex& p : c.vertices)
        if (!(p.color == c.vertices[0].color)) return false;
    return true;
}

// The area of a triangle inside a box (the triangle clipped edge by edge).
double AreaInside(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const Box& box) {
    struct P {
        double x, y;
    };
    std::vector<P> poly{{a.x, a.y}, {b.x, b.y}, {c.x, c.y}}, next;
    auto clip = [&](auto inside, auto cross) {
        next.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const P& p = poly[i];
            const P& q = poly[(i + 1) % poly.size()];
            const bool pin = inside(p), qin = inside(q);
            if (pin) next.push_back(p);
            if (pin != qin) next.push_back(cross(p, q));
        }
        poly.swap(next);
    };
    auto onX = [](double x) {
        return [x](const P& p, const P& q) {
            const double t = (x - p.x) / (q.x - p.x);
            return P{x, p.y + t * (q.y - p.y)};
        };
    };
    auto onY = [](double y) {
        return [y](const P& p, const P& q) {
            const double t = (y - p.y) / (q.y - p.y);
            return P{p.x + t * (q.x - p.x), y};
        };
    };
    clip([&](const P& p) { return p.x >= box.x0; }, onX(box.x0));
    clip([&](const P& p) { return p.x <= box.x1; }, onX(box.x1));
    clip([&](const P& p) { return p.y >= box.y0; }, onY(box.y0));
    clip([&](const P& p) { return p.y <= box.y1; }, onY(box.y1));
    double twice = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const P& p = poly[i];
        const P& q = poly[(i + 1) % poly.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::abs(twice) / 2;
}

// Whole pixels: a box grown to the pixels it touches, or shrunk to those
// wholly inside it.
Box Outward(const Box& b) {
    return {std::floor(b.x0), std::floor(b.y0), std::ceil(b.x1), std::ceil(b.y1)};
}
Box Inward(const Box& b) {
    return {std::ceil(b.x0), std::ceil(b.y0), std::floor(b.x1), std::floor(b.y1)};
}

// What of `p` lies outside `hole`: up to four boxes (above, below, left, right).
void Subtract(const Box& p, const Box& hole, std::vector<Box>& out) {
    const Box cut = Intersect(p, hole);
    if (cut.empty()) {
        out.push_back(p);
        return;
    }
    const Box parts[4] = {{p.x0, p.y0, p.x1, cut.y0},
                          {p.x0, cut.y1, p.x1, p.y1},
                          {p.x0, cut.y0, cut.x0, cut.y1},
                          {cut.x1, cut.y0, p.x1, cut.y1}};
    for (const Box& part : parts)
        if (!part.empty()) out.push_back(part);
}

// A command partly under opaque rectangles drawn after it is drawn only
// where it shows: as up to kMostPieces copies, each clipped to one
// whole-pixel box of what the rectangles leave, so every pixel it touches
// is drawn once, as before, and the pixels left out are painted over
// anyway. None when it is worth no extra draws (little hidden, a large
// mesh); an empty list when the rectangles hide it all.
constexpr size_t kMostPieces = 8;
constexpr size_t kMostPieceVertices = 64;
constexpr double kLeastHiddenShare = 0.15;

std::optional<std::vector<Box>> ShowingPieces(const DrawCommand& c, const Box& reach,
                                              const std::vector<Box>& covers,
                                              const SeenOptions& options) {
    if (c.vertices.size() > kMostPieceVertices) return std::nullopt;
    if (c.texture && !options.clipPictures) return std::nullopt;
    const Box whole = Outward(reach);
    std::vector<Box> pieces{whole}, next;
    bool cut = false;
    for (const Box& cover : covers) {
        const Box hole = Inward(cover);
        if (hole.empty() || Intersect(hole, whole).empty()) continue;
        next.clear();
        for (const Box& p : pieces) Subtract(p, hole, next);
        pieces.swap(next);
        cut = true;
        if (pieces.size() > kMostPieces) return std::nullopt;
    }
    if (!cut) return std::nullopt;
    double shown = 0;
    for (const Box& p : pieces) shown += Area(p);
    if (!pieces.empty() && shown > (1.0 - kLeastHiddenShare) * Area(whole)) return std::nullopt;
    return pieces;
}

// The command's clip as the back ends round it (to the pixels it touches),
// met with a piece's whole-pixel box: whole pixels again, so that no
// rounding can widen it.
ClipRect PieceClip(const DrawCommand& c, const Box& piece) {
    Box b = piece;
    if (c.clipped) b = Intersect(b, Outward({c.clip.x, c.clip.y, c.clip.x + c.clip.w, c.clip.y + c.clip.h}));
    if (b.empty()) return {b.x0, b.y0, 0, 0};
    return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
}

}  // namespace

SeenDraws SeenPart(const DrawList& list, float width, float height,
                   const SeenOptions& options) {
    SeenDraws out;
    out.fill = list.clearColor;
    const Box target{0, 0, width, height};
    const size_t n = list.commands.size();
    // From the top down: the opaque rectangles met so far hide what lies
    // under them.
    std::vector<Box> covers;
    struct Kept {
        const DrawCommand* command;
        std::optional<std::vector<Box>> pieces;  // none: drawn whole
    };
    std::vector<Kept> kept;
    for (size_t k = n; k-- > 0;) {
        const DrawCommand& c = list.commands[k];
        if (c.indices.empty() || c.vertices.empty() || Invisible(c)) continue;
        const Box reach = Reach(c, target);
        if (reach.empty()) continue;  // nothing of it on the target
        if (std::any_of(covers.begin(), covers.end(),
                        [&](const Box& cover) { return Inside(reach, cover); }))
            continue;
        auto pieces = ShowingPieces(c, reach, covers, options);
        if (pieces && pieces->empty()) continue;  // hidden by several together
        kept.push_back({&c, std::move(pieces)});
        const Box sure = SurelyCovered(c, target);
        if (sure.empty()) continue;
        if (Inside(target, sure)) {
            // The whole screen: nothing under it shows, and a plain colour is the fill.
            if (!c.texture && Uniform(c)) {
                out.fill = c.vertices[0].color;
                out.fill.a = 1;
                kept.pop_back();
            } else {
                out.coveredByFirst = true;
            }
            break;
        }
        covers.push_back(sure);
    }
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        if (!it->pieces) {
            out.commands.push_back(it->command);
            continue;
        }
        for (const Box& piece : *it->pieces) {
            auto copy = std::make_unique<DrawCommand>(*it->command);
            copy->clip = PieceClip(*it->command, piece);
            copy->clipped = true;
            if (copy->clip.w <= 0 || copy->clip.h <= 0) continue;
            out.commands.push_back(copy.get());
            out.pieces.push_back(std::move(copy));
        }
    }
    return out;
}

double FilledPixels(const SeenDraws& seen, float width, float height) {
    const Box target{0, 0, width, height};
    double pixels = seen.coveredByFirst ? 0.0 : static_cast<double>(width) * height;
    for (const DrawCommand* c : seen.commands) {
        Box box = target;
        if (c->clipped)
            box = Intersect(box, {c->clip.x, c->clip.y, c->clip.x + c->clip.w,
                                  c->clip.y + c->clip.h});
        if (box.empty()) continue;
        const int count = static_cast<int>(c->vertices.size());
        for (size_t i = 0; i + 2 < c->indices.size(); i += 3) {
            const int a = c->indices[i], b = c->indices[i + 1], d = c->indices[i + 2];
            if (a < 0 || b < 0 || d < 0 || a >= count || b >= count || d >= count) continue;
            pixels += AreaInside(c->vertices[static_cast<size_t>(a)],
                                 c->vertices[static_cast<size_t>(b)],
                                 c->vertices[static_cast<size_t>(d)], box);
        }
    }
    return pixels;
}

}  // namespace engine
