/*
 * Draws one mesh through DrawWorld and inspects the resulting draw list, without any real graphics
 * device.
 */
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/renderers.h"
#include "engine/world.h"

using namespace engine;

// A triangle whose picture coordinates coincide (the sheet's folded back)
// is drawn untextured in the colour it samples, in list order.
TEST(MeshRenderer, ATriangleOnOneTexelIsDrawnInItsColour) {
    World w;
    w.screen = {100, 100};
    GameObject* cam = w.CreateObject("cam");
    cam->transform().localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->orthographicSize = 5;
    GameObject* o = w.CreateObject("mesh");
    auto* filter = o->AddComponent<MeshFilter>();
    Image img(2, 2, Color{1, 0, 0, 1});
    // Pixel rows count from the top while picture coordinates start at the bottom, so (0, 0)
    // samples row 1. The other pixels stay red, which exposes a wrong lookup.
    img.SetPixel(0, 1, Color{0, 0.5f, 1, 1});  // bottom left: picture coordinate (0, 0)
    o->AddComponent<MeshRenderer>()->material.texture = MakeTexture(img, false);
    filter->mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {2, 2, 0}, {3, 2, 0}, {2, 3, 0}});
    // The middle triangle has all three corners at (0, 0). The last repeats the first with
    // reversed winding, so the untextured one sits between two textured ones and three commands
    // must come out.
    filter->mesh.SetTriangles({0, 1, 2, 3, 4, 5, 0, 2, 1});
    filter->mesh.SetUVs({{0, 0}, {0, 1}, {1, 0}, {0, 0}, {0, 0}, {0, 0}});
    DrawList list;
    DrawWorld(w, *w.mainCamera(), list);
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_TRUE(list.commands[0].texture);
    EXPECT_FALSE(list.commands[1].texture);
    EXPECT_NEAR(list.commands[1].vertices[0].color.g, 0.5f, 0.01f);
    EXPECT_NEAR(list.commands[1].vertices[0].color.b, 1.0f, 0.01f);
    EXPECT_TRUE(list.commands[2].texture);
    EXPECT_LT(list.commands[0].order, list.commands[1].order);
}
