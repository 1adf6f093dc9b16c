/*
 * Stores mesh data and checks each list against the vertices already set, so vertices must come
 * before triangles, picture coordinates and colours. A rejected list empties its own slot, and the
 * reason is both logged and kept in lastError_.
 */
#include "engine/mesh.h"

#include "engine/log.h"

namespace engine {

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    uv_.clear();
    colors_.clear();
}

void Mesh::SetVertices(const std::vector<Vector3>& v) {
    vertices_ = v;
    // Triangles that no longer fit the vertices are dropped, as they would
    // draw garbage.
    for (int i : triangles_)
        if (i < 0 || static_cast<size_t>(i) >= vertices_.size()) {
            // One bad entry drops the whole list: going from 4 vertices to 3 clears {0, 1, 2, 0,
            // 2, 3}, since 3 is no longer valid.
            triangles_.clear();
            break;
        }
}

bool Mesh::SetTriangles(const std::vector<int>& t) {
    if (t.size() % 3 != 0) {
        lastError_ =
            "triangle list of " + std::to_string(t.size()) + " entries is not a multiple of 3";
        Log::Error("mesh: " + lastError_);
        triangles_.clear();
        return false;
    }
    for (size_t k = 0; k < t.size(); ++k)
        if (t[k] < 0 || static_cast<size_t>(t[k]) >= vertices_.size()) {
            lastError_ = "triangle entry " + std::to_string(k) + " names vertex " +
                         std::to_string(t[k]) + " but the mesh has " +
                         std::to_string(vertices_.size()) + " vertices";
            Log::Error("mesh: " + lastError_);
            triangles_.clear();
            return false;
        }
    triangles_ = t;
    // Of the three checked setters only this one clears an earlier message, so judge SetUVs and
    // SetColors by their return value, not by lastError().
    lastError_.clear();
    return true;
}

bool Mesh::SetUVs(const std::vector<Vector2>& uv) {
    if (uv.size() != vertices_.size()) {
        lastError_ = "picture coordinates: " + std::to_string(uv.size()) + " for " +
                     std::to_string(vertices_.size()) + " vertices";
        Log::Error("mesh: " + lastError_);
        uv_.clear();
        return false;
    }
    uv_ = uv;
    return true;
}

bool Mesh::SetColors(const std::vector<Color>& colors) {
    // An empty list passes only while the mesh has no vertices; otherwise it empties the slot but
    // also logs an error and returns false.
    if (colors.size() != vertices_.size()) {
        lastError_ = "colours: " + std::to_string(colors.size()) + " for " +
                     std::to_string(vertices_.size()) + " vertices";
        Log::Error("mesh: " + lastError_);
        colors_.clear();
        return false;
    }
    colors_ = colors;
    return true;
}

}  // namespace engine
