#include "app/scenes.h"

#include "app/layouts/game_scene.h"
#include "engine/scene.h"
#include "localisation/language_setup.h"
#include "rules/game.h"
#include "services/desktop_services.h"

namespace app {

void RegisterScenes(engine::SceneManager& scenes, const SceneConfig& config) {
    scenes.Register({"GamePlayOldUI", nullptr, [config](engine::World& world) {
                         crease::GameSceneOptions o;
                         o.assetDir = config.assetDir;
                         o.startLevel = config.startLevel > 0 ? config.startLevel : 1;
                         o.pictureWidth = config.pictureWidth;
                         o.mode = config.mode;
                         services::CreateServiceObjects(world, config.services);
                         crease::CreateLanguageController(world, config.phrases);
                         crease::BuildGameScene(world, o);
                     }});
}

}  // namespace app
