// A triangle mesh with picture coordinates and, if set, a colour per vertex
// (multiplied into the renderer's colour).
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

class Mesh {
  public:
    void Clear();
    void SetVertices(const std::vector<Vector3>& v);
    // Rejects (and logs) a list whose length is not a multiple of three or
    // that names a vertex the mesh does not have; the mesh then draws nothing.
    bool SetTriangles(const std::vector<int>& t);
    // Rejects (and logs) a list whose length differs from the vertex count.
    bool SetUVs(const std::vector<Vector2>& uv);
    // Rejects (and logs) a list whose length differs from the vertex count.
    bool SetColors(const std::vector<Color>& colors);

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::string& lastError() const { return lastError_; }

  private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::string lastError_;
};

}  // namespace engine
