#include "app/scenes.h"

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/renderers.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace app {
namespace {

// A stand-in until the level sheet lands: a camera and a checkered sheet.
void BuildPlaceholder(engine::World& world) {
    using namespace engine;
    GameObject* cam = world.CreateObject("Main Camera");
    cam->transform().localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->orthographicSize = 19.224f;
    GameObject* sheet = world.CreateObject("Sheet");
    auto* filter = sheet->AddComponent<MeshFilter>();
    filter->mesh.SetVertices({{-9, -12, 0}, {-9, 12, 0}, {9, -12, 0}, {9, 12, 0}});
    filter->mesh.SetTriangles({0, 1, 2, 2, 1, 3});
    filter->mesh.SetUVs({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            img.SetPixel(x, y, ((x / 8 + y / 8) % 2) ? Color{0.95f, 0.9f, 0.8f, 1} : Color{0.4f, 0.6f, 0.8f, 1});
    sheet->AddComponent<MeshRenderer>()->material.texture = MakeTexture(std::move(img), false);
}

}  // namespace

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register({"GamePlayOldUI", nullptr, BuildPlaceholder});
}

}  // namespace app
