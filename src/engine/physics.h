// Colliders with tags, and ray casts against them.
#pragma once

#include <vector>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    float distance = 0.0f;
    Vector3 point;
};

class Collider : public Component {
  public:
    // Distance along the ray (unit direction) to the collider, or < 0 for a miss.
    virtual float Intersect(const Ray& ray) const = 0;
};

// A box in the object's local space.
class BoxCollider : public Collider {
    CREASE_COMPONENT(BoxCollider, Collider)
  public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 0};
    float Intersect(const Ray& ray) const override;
};

// A sphere in local space (a circle for rays along z).
class SphereCollider : public Collider {
    CREASE_COMPONENT(SphereCollider, Collider)
  public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;
    float Intersect(const Ray& ray) const override;
};

// A flat polygon in the local x-y plane.
class PolygonCollider : public Collider {
    CREASE_COMPONENT(PolygonCollider, Collider)
  public:
    std::vector<Vector2> points;
    float Intersect(const Ray& ray) const override;
};

namespace Physics {
// Nearest hit within maxDistance.
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance);
// Every hit within maxDistance, nearest first; equal distances in creation order.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance);
}  // namespace Physics

}  // namespace engine
