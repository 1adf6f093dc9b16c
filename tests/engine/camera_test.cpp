/*
 * Checks the orthographic camera's conversion between screen pixels, counted from the top left,
 * and world units with y up.
 */
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/world.h"

using namespace engine;

TEST(Camera, ScreenAndWorldPointsRoundTrip) {
    World w;
    w.screen = {1080, 1920};
    GameObject* o = w.CreateObject("cam");
    o->transform().localPosition = {0, 0, -10};
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 16;
    const Vector3 centre = cam->ScreenToWorldPoint({540, 960, 0});
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    const Vector3 top = cam->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(top.y, 16, 1e-4);
    EXPECT_NEAR(top.x, -9, 1e-4);  // half width = 16 * 1080 / 1920
    // 4.5 is half of the half width 9, so x = 540 + 270; -8 is half of 16 downwards, so y = 960 +
    // 480.
    const Vector3 back = cam->WorldToScreenPoint({4.5f, -8, 0});
    EXPECT_NEAR(back.x, 810, 1e-2);
    EXPECT_NEAR(back.y, 1440, 1e-2);
    EXPECT_EQ(w.mainCamera(), cam);
}
