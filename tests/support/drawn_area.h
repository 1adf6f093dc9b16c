// The paper a sheet's mesh draws: every triangle of its list counted once.
// A fold only moves and mirrors paper, so this is always the sheet's area.
#pragma once

#include <cmath>
#include <cstddef>

namespace crease::testing {

// `Mesh` is anything with `vertices` and a flat `triagles` index list: the
// plain paper value or the sheet component that holds one.
template <typename Mesh>
float DrawnArea(const Mesh& s) {
    float area = 0;
    for (std::size_t k = 0; k + 2 < s.triagles.size(); k += 3) {
        const auto& a = s.vertices[static_cast<std::size_t>(s.triagles[k])];
        const auto& b = s.vertices[static_cast<std::size_t>(s.triagles[k + 1])];
        const auto& c = s.vertices[static_cast<std::size_t>(s.triagles[k + 2])];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return area;
}

}  // namespace crease::testing
