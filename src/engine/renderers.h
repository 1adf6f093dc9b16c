// Renderers of world objects: meshes, lines and sprites.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/draw_list.h"
#include "engine/mesh.h"
#include "engine/texture.h"

namespace engine {

class Camera;

// Something that can take its colour from a tween.
class ColorTarget {
  public:
    virtual ~ColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& c) = 0;
};

// Draw is const and must leave the component unchanged; its result goes into out. DrawWorld finds
// renderers through this base class.
class Renderer : public Component {
  public:
    virtual void Draw(const Camera& camera, DrawList& out) const = 0;
};

// Holds the object's own mesh; a copy of the object gets a copy of the mesh.
class MeshFilter : public Component {
    CREASE_COMPONENT(MeshFilter, Component)
  public:
    Mesh mesh;
};

struct Material {
    // May be empty: the mesh is then drawn in plain colour.
    TexturePtr texture;
    Color color = Color::White();
    bool operator==(const Material&) const = default;
};

class MeshRenderer : public Renderer, public ColorTarget {
    CREASE_COMPONENT(MeshRenderer, Renderer)
  public:
    Material material;
    void Draw(const Camera& camera, DrawList& out) const override;
    Color GetColor() const override { return material.color; }
    void SetColor(const Color& c) override { material.color = c; }
};

// Positions are in world space, so moving the object does not move the line.
class LineRenderer : public Renderer, public ColorTarget {
    CREASE_COMPONENT(LineRenderer, Renderer)
  public:
    std::vector<Vector3> positions;
    // Full widths; drawing puts half on each side of the line and blends from start to end by
    // length.
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // A negative count acts as 0. Shrinking drops points from the end, while existing points
    // before the new end are kept.
    void SetPositionCount(int n) { positions.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
    // An index out of range is ignored; SetPositionCount must make room first.
    void SetPosition(int i, const Vector3& p) {
        if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
    }
    // An index out of range yields a default Vector3.
    Vector3 GetPosition(int i) const {
        return (i >= 0 && i < positionCount()) ? positions[static_cast<size_t>(i)] : Vector3{};
    }
    void Draw(const Camera& camera, DrawList& out) const override;
    Color GetColor() const override { return startColor; }
    // Overwrites both ends, so a colour tween turns a gradient into one colour. GetColor reports
    // only the start.
    void SetColor(const Color& c) override { startColor = endColor = c; }
};

class SpriteRenderer : public Renderer, public ColorTarget {
    CREASE_COMPONENT(SpriteRenderer, Renderer)
  public:
    Sprite sprite;
    // Multiplies nothing when alpha is 0 or less: the sprite then adds no command.
    Color color = Color::White();
    void Draw(const Camera& camera, DrawList& out) const override;
    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }
};

}  // namespace engine
