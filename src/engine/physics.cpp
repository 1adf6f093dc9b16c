/*
 * Casts rays against the colliders of the current world. RaycastAll gives the ray a unit
 * direction, asks each active collider for a hit parameter, drops misses and hits beyond the
 * limit, and sorts the rest by distance; Raycast takes the first of them. The collider tests work
 * in local space, where box, ball and polygon are simple to describe.
 */
#include "engine/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object.h"
#include "engine/world.h"

namespace engine {
namespace {

struct LocalRay {
    Vector3 o, d;
};

// The local direction is not normalised again. Under a scaled transform its length changes, but
// the parameter t then still means distance along the world ray.
LocalRay ToLocal(const Component& c, const Ray& ray) {
    const Matrix4 inv = c.transform().worldToLocalMatrix();
    return {inv.MultiplyPoint(ray.origin), inv.MultiplyVector(ray.direction)};
}

// Slab test along one axis; narrows [tmin, tmax].
bool Slab(float o, float d, float lo, float hi, float& tmin, float& tmax) {
    // A ray parallel to the slab never crosses its faces, so it passes only if it starts between
    // them; this also avoids dividing by zero.
    if (std::fabs(d) < 1e-12f) return o >= lo && o <= hi;
    float t1 = (lo - o) / d, t2 = (hi - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    return tmin <= tmax;
}

}  // namespace

float BoxCollider::Intersect(const Ray& ray) const {
    const LocalRay r = ToLocal(*this, ray);
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    const Vector3 h = size * 0.5f;
    if (!Slab(r.o.x, r.d.x, center.x - h.x, center.x + h.x, tmin, tmax)) return -1;
    if (!Slab(r.o.y, r.d.y, center.y - h.y, center.y + h.y, tmin, tmax)) return -1;
    if (!Slab(r.o.z, r.d.z, center.z - h.z, center.z + h.z, tmin, tmax)) return -1;
    if (tmax < 0) return -1;
    // An origin inside the box gives a negative tmin, reported as distance 0. A box of zero depth
    // still works: from z = -5 along +z, both limits become 5.
    return std::max(tmin, 0.0f);
}

float SphereCollider::Intersect(const Ray& ray) const {
    const LocalRay r = ToLocal(*this, ray);
    const Vector3 oc = r.o - center;
    // Not necessarily 1, because the local direction may be scaled. For an origin 2 before the
    // centre, radius 0.5 and unit direction: a = 1, b = -4, c = 3.75, disc = 1, so t1 = 1.5.
    const float a = Vector3::Dot(r.d, r.d);
    const float b = 2 * Vector3::Dot(oc, r.d);
    const float c = Vector3::Dot(oc, oc) - radius * radius;
    const float disc = b * b - 4 * a * c;
    if (a <= 0 || disc < 0) return -1;
    const float s = std::sqrt(disc);
    const float t1 = (-b - s) / (2 * a), t2 = (-b + s) / (2 * a);
    if (t2 < 0) return -1;
    return t1 >= 0 ? t1 : 0.0f;
}

float PolygonCollider::Intersect(const Ray& ray) const {
    const LocalRay r = ToLocal(*this, ray);
    if (std::fabs(r.d.z) < 1e-12f || points.size() < 3) return -1;
    const float t = -r.o.z / r.d.z;
    if (t < 0) return -1;
    const float px = r.o.x + t * r.d.x, py = r.o.y + t * r.d.y;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 a = points[i], b = points[j];
        // Even-odd rule: each edge crossed to the right of the point flips inside. The first test
        // also rules out horizontal edges, so the division never sees b.y == a.y.
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside ? t : -1;
}

namespace Physics {

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance) {
    std::vector<RaycastHit> hits;
    const Vector3 dir = ray.direction.normalized();
    const Ray unit{ray.origin, dir};
    World::Current().ForEachActiveComponent([&](Component* c) {
        auto* col = dynamic_cast<Collider*>(c);
        if (!col) return;
        const float t = col->Intersect(unit);
        if (t < 0 || t > maxDistance) return;
        hits.push_back({col, &col->gameObject(), t, unit.origin + dir * t});
    });
    // Stable, so that equal distances keep the order in which the world visited the components.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    auto hits = RaycastAll(ray, maxDistance);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

}  // namespace Physics
}  // namespace engine
