// Splitting textured triangles too big for the software filler: small ones
// stay, big ones are halved until small enough, and an edge shared with a
// neighbour is split on both sides, so no seam opens between them.
#include "platform/sdl/triangle_split.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {

SDL_Vertex At(float x, float y, float u, float v) {
    return {{x, y}, {255, 255, 255, 255}, {u, v}};
}

float DoubledArea(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, size_t t) {
    const SDL_FPoint a = v[static_cast<size_t>(idx[t])].position,
                     b = v[static_cast<size_t>(idx[t + 1])].position,
                     c = v[static_cast<size_t>(idx[t + 2])].position;
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

TEST(TriangleSplit, SmallTrianglesStayAsTheyAre) {
    std::vector<SDL_Vertex> v{At(0, 0, 0, 0), At(10, 0, 1, 0), At(0, 10, 0, 1)};
    std::vector<int> idx{0, 1, 2};
    platform::SplitLargeTriangles(v, idx, 1000);
    EXPECT_EQ(idx, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(v.size(), 3u);
}

TEST(TriangleSplit, BigTrianglesAreHalvedKeepingAreaWindingAndPictureCoordinates) {
    // A big triangle beside a small one that shares its long edge.
    std::vector<SDL_Vertex> v{At(0, 0, 0, 0), At(1000, 0, 1, 0), At(0, 1000, 0, 1),
                              At(520, 520, 0.52f, 0.52f)};
    std::vector<int> idx{0, 1, 2, 1, 3, 2};
    const float bigArea = DoubledArea(v, idx, 0), smallArea = DoubledArea(v, idx, 3);
    const float limit = 100000;
    platform::SplitLargeTriangles(v, idx, limit);
    ASSERT_GT(idx.size(), 6u);
    float total = 0;
    std::map<std::pair<std::pair<float, float>, std::pair<float, float>>, int> edges;
    for (size_t t = 0; t < idx.size(); t += 3) {
        const float area = DoubledArea(v, idx, t);
        EXPECT_GT(area, 0) << "winding kept";
        EXPECT_LE(area, limit);
        total += area;
        for (int i = 0; i < 3; ++i) {
            const SDL_FPoint a = v[static_cast<size_t>(idx[t + static_cast<size_t>(i)])].position;
            const SDL_FPoint b =
                v[static_cast<size_t>(idx[t + static_cast<size_t>((i + 1) % 3)])].position;
            auto p = std::make_pair(a.x, a.y), q = std::make_pair(b.x, b.y);
            edges[p < q ? std::make_pair(p, q) : std::make_pair(q, p)]++;
        }
    }
    EXPECT_NEAR(total, bigArea + smallArea, 1e-3f * total);
    // Inside the pair every edge is shared by exactly two triangles: no
    // T-junction along the long edge. Only the outline's edges are single.
    for (const auto& [edge, count] : edges) {
        const auto [p, q] = edge;
        const std::pair<float, float> outlineCorners[] = {{0, 0}, {1000, 0}, {520, 520}, {0, 1000}};
        bool outline = false;
        for (int i = 0; i < 4; ++i) {
            const auto a = outlineCorners[i], b = outlineCorners[(i + 1) % 4];
            auto on = [&](std::pair<float, float> c) {
                return std::fabs((b.first - a.first) * (c.second - a.second) -
                                 (b.second - a.second) * (c.first - a.first)) < 1e-1f;
            };
            outline = outline || (on(p) && on(q));
        }
        EXPECT_EQ(count, outline ? 1 : 2) << p.first << "," << p.second << " - " << q.first
                                          << "," << q.second;
    }
    // Picture coordinates follow position (the mapping of both triangles is x, y / 1000).
    for (const SDL_Vertex& s : v) {
        EXPECT_NEAR(s.tex_coord.x, s.position.x / 1000, 1e-5);
        EXPECT_NEAR(s.tex_coord.y, s.position.y / 1000, 1e-5);
    }
}

}  // namespace
