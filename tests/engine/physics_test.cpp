/*
 * Casts rays along +z into small scenes and checks which colliders they meet, in what order and
 * within what range. The colliders sit on objects of a local `World`, yet the `Physics` calls take
 * no world argument.
 */
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/world.h"

using namespace engine;

namespace {

// The collider's radius is set after the component is added, and the world keeps the object; the
// returned pointer is only for comparing hits.
GameObject* Handle(World& w, const char* name, const char* tag, Vector3 pos, float r) {
    GameObject* o = w.CreateObject(name);
    o->tag = tag;
    o->transform().localPosition = pos;
    o->AddComponent<SphereCollider>()->radius = r;
    return o;
}

// `far` is created first but lies deepest, so distance must outrank creation order. `near` and
// `twin` share a position, which leaves creation order to break the tie.
TEST(Raycast, NearestFirstThenCreationOrder) {
    World w;
    GameObject* far = Handle(w, "far", "a", {0, 0, 5}, 1);
    GameObject* near = Handle(w, "near", "point1", {0, 0, -1}, 1);
    GameObject* twin = Handle(w, "twin", "point2", {0, 0, -1}, 1);
    auto hits = Physics::RaycastAll({{0, 0, -10}, {0, 0, 1}}, 100);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, near);
    EXPECT_EQ(hits[1].gameObject, twin);
    EXPECT_EQ(hits[2].gameObject, far);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 0, -10}, {0, 0, 1}}, hit, 100));
    EXPECT_EQ(hit.gameObject->tag, "point1");
}

TEST(Raycast, RangeInactiveObjectsAndShapes) {
    World w;
    GameObject* box = w.CreateObject("box");
    box->transform().localPosition = {3, 0, 0};
    box->transform().localScale = {2, 2, 1};
    // Size 1 x 1 scaled by 2 and centred on x = 3 covers x from 2 to 4 and y from -1 to 1, so 3.9
    // hits and 4.1 misses.
    box->AddComponent<BoxCollider>()->size = {1, 1, 0};  // 2 x 2 on screen
    GameObject* poly = w.CreateObject("poly");
    poly->AddComponent<PolygonCollider>()->points = {{-5, -5}, {-3, -5}, {-3, -3}};
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({{3.9f, 0.9f, -10}, {0, 0, 1}}, hit, 100));
    EXPECT_FALSE(Physics::Raycast({{4.1f, 0, -10}, {0, 0, 1}}, hit, 100));
    // The box lies 10 units from the ray's origin, beyond the limit of 5.
    EXPECT_FALSE(Physics::Raycast({{3, 0, -10}, {0, 0, 1}}, hit, 5));  // out of range
    box->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({{3, 0, -10}, {0, 0, 1}}, hit, 100));
    EXPECT_TRUE(Physics::Raycast({{-3.5f, -4.5f, -10}, {0, 0, 1}}, hit, 100));
    // Inside the triangle's bounding box but across its slanted side, where y equals x: the hit
    // above has y below x, this point has y above x.
    EXPECT_FALSE(Physics::Raycast({{-4.5f, -3.5f, -10}, {0, 0, 1}}, hit, 100));
}

}  // namespace
