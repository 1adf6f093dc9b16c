/*
 * Checks that a mesh never keeps triangles pointing past its vertices, whichever of the two lists
 * changes.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/mesh.h"

using namespace engine;

TEST(Mesh, TrianglesNamingAMissingVertexAreRejectedWithAClearError) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_TRUE(m.SetTriangles({0, 1, 2, 2, 1, 3}));
    Log::Clear();
    // Four vertices allow indices 0 to 3, so 4 is the first bad one. The rejected call also drops
    // the valid triangles set before.
    EXPECT_FALSE(m.SetTriangles({0, 1, 2, 4, 5, 6}));
    EXPECT_TRUE(m.triangles().empty());
    EXPECT_NE(m.lastError().find("names vertex 4"), std::string::npos);
    ASSERT_FALSE(Log::Lines().empty());
    EXPECT_EQ(Log::Lines().back().level, LogLine::Level::Error);
}

TEST(Mesh, ClearThenVerticesThenTrianglesWorksForALargerMesh) {
    Mesh m;
    m.SetVertices(std::vector<Vector3>(4));
    m.SetTriangles({0, 1, 2});
    m.Clear();
    m.SetVertices(std::vector<Vector3>(16));
    EXPECT_TRUE(m.SetTriangles({10, 11, 8, 8, 11, 9}));
    EXPECT_TRUE(m.SetUVs(std::vector<Vector2>(16)));
    // Picture coordinates must match the vertices in number: 4 for 16 vertices is refused.
    EXPECT_FALSE(m.SetUVs(std::vector<Vector2>(4)));
}

TEST(Mesh, ShrinkingTheVerticesDropsTrianglesThatNoLongerFit) {
    Mesh m;
    m.SetVertices(std::vector<Vector3>(16));
    m.SetTriangles({13, 14, 15});
    // Indices 13 to 15 no longer exist among four vertices.
    m.SetVertices(std::vector<Vector3>(4));
    EXPECT_TRUE(m.triangles().empty());
}
