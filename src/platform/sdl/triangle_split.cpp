#include "platform/sdl/triangle_split.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace platform {
namespace {

// Enough halvings for any surface: each round at least halves the biggest triangle.
constexpr int kMaxRounds = 24;

using Point = std::pair<float, float>;
using EdgeKey = std::pair<Point, Point>;  // the two ends, in order

Point At(const SDL_Vertex& v) {
    return {v.position.x, v.position.y};
}

EdgeKey Key(const SDL_Vertex& a, const SDL_Vertex& b) {
    const Point p = At(a), q = At(b);
    return p < q ? EdgeKey{p, q} : EdgeKey{q, p};
}

float DoubledArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     (b.position.y - a.position.y) * (c.position.x - a.position.x));
}

float SquaredLength(const SDL_Vertex& a, const SDL_Vertex& b) {
    const float dx = b.position.x - a.position.x, dy = b.position.y - a.position.y;
    return dx * dx + dy * dy;
}

Uint8 Mid(Uint8 a, Uint8 b) {
    return static_cast<Uint8>((a + b + 1) / 2);
}

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    SDL_Vertex m;
    m.position = {(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2};
    m.color = {Mid(a.color.r, b.color.r), Mid(a.color.g, b.color.g), Mid(a.color.b, b.color.b),
               Mid(a.color.a, b.color.a)};
    m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2};
    return m;
}

// One round: mark the longest edge of every triangle that is too big, close the
// marks (a triangle with two marked edges gets its third marked too, so it
// splits in four), then split. False when nothing was too big.
bool SplitRound(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, float maxArea) {
    std::set<EdgeKey> marked;
    const size_t count = indices.size() / 3;
    auto corner = [&](size_t t, int i) -> const SDL_Vertex& {
        return vertices[static_cast<size_t>(indices[t * 3 + static_cast<size_t>(i)])];
    };
    for (size_t t = 0; t < count; ++t) {
        const SDL_Vertex &a = corner(t, 0), &b = corner(t, 1), &c = corner(t, 2);
        if (DoubledArea(a, b, c) <= maxArea) continue;
        const float ab = SquaredLength(a, b), bc = SquaredLength(b, c), ca = SquaredLength(c, a);
        marked.insert(ab >= bc && ab >= ca ? Key(a, b) : bc >= ca ? Key(b, c) : Key(c, a));
    }
    if (marked.empty()) return false;
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t t = 0; t < count; ++t) {
            const std::array<EdgeKey, 3> edges{Key(corner(t, 0), corner(t, 1)),
                                               Key(corner(t, 1), corner(t, 2)),
                                               Key(corner(t, 2), corner(t, 0))};
            const auto n = std::count_if(edges.begin(), edges.end(),
                                         [&](const EdgeKey& e) { return marked.count(e) > 0; });
            if (n != 2) continue;
            for (const EdgeKey& e : edges) marked.insert(e);
            changed = true;
        }
    }

    std::map<std::pair<int, int>, int> midpoints;  // by the two vertex indices
    auto midpoint = [&](int i, int j) {
        const auto key = std::minmax(i, j);
        auto it = midpoints.find(key);
        if (it != midpoints.end()) return it->second;
        vertices.push_back(Midpoint(vertices[static_cast<size_t>(i)],
                                    vertices[static_cast<size_t>(j)]));
        const int m = static_cast<int>(vertices.size()) - 1;
        midpoints.emplace(key, m);
        return m;
    };
    std::vector<int> out;
    out.reserve(indices.size() * 2);
    for (size_t t = 0; t < count; ++t) {
        const std::array<int, 3> v{indices[t * 3], indices[t * 3 + 1], indices[t * 3 + 2]};
        auto isMarked = [&](int from, int to) {
            return marked.count(Key(vertices[static_cast<size_t>(v[static_cast<size_t>(from)])],
                                    vertices[static_cast<size_t>(v[static_cast<size_t>(to)])])) >
                   0;
        };
        const std::array<bool, 3> split{isMarked(0, 1), isMarked(1, 2), isMarked(2, 0)};
        const auto n = std::count(split.begin(), split.end(), true);
        if (n == 0) {
            out.insert(out.end(), v.begin(), v.end());
        } else if (n == 1) {
            // Rotate so that the split edge runs from the first to the second corner.
            const int r = split[0] ? 0 : split[1] ? 1 : 2;
            const int a = v[static_cast<size_t>(r)], b = v[static_cast<size_t>((r + 1) % 3)],
                      c = v[static_cast<size_t>((r + 2) % 3)];
            const int m = midpoint(a, b);
            out.insert(out.end(), {a, m, c, m, b, c});
        } else {
            const int ab = midpoint(v[0], v[1]), bc = midpoint(v[1], v[2]),
                      ca = midpoint(v[2], v[0]);
            out.insert(out.end(), {v[0], ab, ca, ab, v[1], bc, ca, bc, v[2], ab, bc, ca});
        }
    }
    indices = std::move(out);
    return true;
}

}  // namespace

float SafeDoubledArea(int textureSize) {
    // The filler works in half pixels (four times the area) and the product
    // must stay below 2^31; keep a factor of two for its rounding.
    return 2147483648.0f / (4.0f * 2.0f * static_cast<float>(std::max(textureSize, 1)));
}

void SplitLargeTriangles(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices,
                         float maxDoubledArea) {
    if (maxDoubledArea <= 0) return;
    for (int round = 0; round < kMaxRounds; ++round)
        if (!SplitRound(vertices, indices, maxDoubledArea)) return;
}

}  // namespace platform
