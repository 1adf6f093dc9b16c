#include "app/scenes.h"

#include "app/layouts/game_scene.h"
#include "app/layouts/loading_scene_layout.h"
#include "app/layouts/save_notice_layout.h"
#include "content/level_pack.h"
#include "content/level_thumbnails.h"
#include "content/sound_synth.h"
#include "engine/scene.h"
#include "localisation/language_setup.h"
#include "menus/loading_scene.h"
#include "rules/game.h"
#include "services/desktop_services.h"

namespace app {

void RegisterScenes(engine::SceneManager& scenes, const SceneConfig& config) {
    // Build index 0: the loading scene. The language controller starts here
    // (the caption needs it) and lives on.
    scenes.Register({"Loading", nullptr, [config](engine::World& world) {
                         crease::CreateLanguageController(world, config.phrases);
                         crease::BuildLoadingScene(world);
                         crease::BuildSaveNotice(world);
                     }});
    // Build index 1: the game scene. Its costly content is made on the
    // loader's worker thread: the tile pictures and the sounds.
    auto prepare = [config](std::atomic<float>& progress) {
        const auto pack = crease::content::LoadLevelPack(config.assetDir + "/levels.json", 0);
        progress.store(0.05f);
        if (pack.ok() && config.startLevel <= 0)
            crease::content::PrepareThumbnails(*pack.pack, config.assetDir + "/pictures", progress,
                                               0.05f, 0.9f);
        crease::content::SharedGameSounds();
        progress.store(1.0f);
    };
    scenes.Register({crease::kGameSceneName, prepare, [config](engine::World& world) {
                         crease::GameSceneOptions o;
                         o.assetDir = config.assetDir;
                         o.startLevel = config.startLevel;
                         o.pictureWidth = config.pictureWidth;
                         o.mode = config.mode;
                         services::CreateServiceObjects(world, config.services);
                         crease::CreateLanguageController(world, config.phrases);
                         crease::BuildGameScene(world, o);
                         crease::BuildSaveNotice(world);
                     }});
}

}  // namespace app
