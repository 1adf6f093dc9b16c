#include "app/scenes.h"

#include "app/layouts/game_scene.h"
#include "engine/scene.h"

namespace app {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register({"GamePlayOldUI", nullptr, [](engine::World& world) { crease::BuildGameScene(world); }});
}

}  // namespace app
