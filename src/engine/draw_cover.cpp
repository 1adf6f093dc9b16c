#include "engine/draw_cover.h"

#include <algorithm>
#include <array>
#include <cmath>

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

// The pixels a command surely paints with no see-through pixel: it must be
// one axis-aligned rectangle (two triangles), opaque in every corner, in one
// colour or with an opaque picture. Edges at or past the target's reach to
// infinity. Empty when the command is anything else.
Box SurelyCovered(const DrawCommand& c, const Box& target) {
    const Box none{0, 0, 0, 0};
    if (c.vertices.size() != 4 || c.indices.size() != 6) return none;
    std::array<bool, 4> used{};
    for (int i : c.indices) {
        if (i < 0 || i > 3) return none;
        used[static_cast<size_t>(i)] = true;
    }
    if (std::find(used.begin(), used.end(), false) != used.end()) return none;
    // The two triangles must be the rectangle's halves: each shares the
    // diagonal, so they hold three different corners each, and the corners
    // left out of each one differ.
    const auto& v = c.vertices;
    Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const DrawVertex& p : v) {
        if (!Opaque(p.color) || !std::isfinite(p.x) || !std::isfinite(p.y)) return none;
        b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    }
    std::array<int, 4> corners{};
    for (size_t i = 0; i < 4; ++i) {
        const bool left = v[i].x == b.x0, right = v[i].x == b.x1;
        const bool top = v[i].y == b.y0, bottom = v[i].y == b.y1;
        if (!(left || right) || !(top || bottom)) return none;
        corners[i] = (right ? 1 : 0) + (bottom ? 2 : 0);
    }
    std::array<bool, 4> seen{};
    for (int k : corners) seen[static_cast<size_t>(k)] = true;
    if (std::find(seen.begin(), seen.end(), false) != seen.end()) return none;
    for (int t = 0; t < 2; ++t) {
        const int a = corners[static_cast<size_t>(c.indices[t * 3])];
        const int b2 = corners[static_cast<size_t>(c.indices[t * 3 + 1])];
        const int d = corners[static_cast<size_t>(c.indices[t * 3 + 2])];
        if (a == b2 || b2 == d || a == d) return none;
    }
    // The missing corners of the two triangles are opposite ones (0-3 or 1-2).
    auto missing = [&](int t) {
        int sum = 0;
        for (int k = 0; k < 3; ++k) sum += corners[static_cast<size_t>(c.indices[t * 3 + k])];
        return 6 - sum;
    };
    if (missing(0) + missing(1) != 3) return none;
    if (c.texture && !c.texture->opaque()) return none;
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

}  // namespace

SeenDraws SeenPart(const DrawList& list, float width, float height) {
    SeenDraws out;
    out.fill = list.clearColor;
    const Box target{0, 0, width, height};
    const size_t n = list.commands.size();
    // From the top down: the opaque rectangles met so far hide what lies
    // wholly under one of them.
    std::vector<Box> covers;
    std::vector<const DrawCommand*> kept;
    for (size_t k = n; k-- > 0;) {
        const DrawCommand& c = list.commands[k];
        if (c.indices.empty() || c.vertices.empty()) continue;
        const Box reach = Reach(c, target);
        if (reach.empty()) continue;  // nothing of it on the target
        if (std::any_of(covers.begin(), covers.end(),
                        [&](const Box& cover) { return Inside(reach, cover); }))
            continue;
        kept.push_back(&c);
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
    out.commands.assign(kept.rbegin(), kept.rend());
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
