// Axis-aligned rectangles of the UI design space (y up).
#pragma once

#include <algorithm>

#include "engine/math.h"

namespace engine::ui {

// A rectangle held as its four edges; operations return a new one and leave the original alone.
// Nothing keeps the edges in order, so a result may have negative width or height, which empty()
// reports.
struct Rect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    static Rect FromCenter(Vector2 c, Vector2 size) {
        return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, c.x + size.x * 0.5f, c.y + size.y * 0.5f};
    }
    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    Vector2 center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    bool empty() const { return xMax <= xMin || yMax <= yMin; }
    bool Contains(Vector2 p) const {
        return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
    }
    // Strict comparisons: rectangles that only share an edge do not overlap, though Contains
    // accepts points on the edge.
    bool Overlaps(const Rect& o) const {
        return xMin < o.xMax && o.xMin < xMax && yMin < o.yMax && o.yMin < yMax;
    }
    // Disjoint inputs give crossed edges: x 0..2 with 5..8 yields xMin 5 and xMax 2.
    Rect Intersect(const Rect& o) const {
        return {std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax),
                std::min(yMax, o.yMax)};
    }
    Rect Union(const Rect& o) const {
        return {std::min(xMin, o.xMin), std::min(yMin, o.yMin), std::max(xMax, o.xMax),
                std::max(yMax, o.yMax)};
    }
    Rect Offset(Vector2 d) const { return {xMin + d.x, yMin + d.y, xMax + d.x, yMax + d.y}; }
    // A negative amount grows the rectangle.
    Rect Inset(float by) const { return {xMin + by, yMin + by, xMax - by, yMax - by}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine::ui
