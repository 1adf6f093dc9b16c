#include "app/scenes.h"

#include "app/layouts/game_scene.h"
#include "app/layouts/loading_scene_layout.h"
#include "app/layouts/save_notice_layout.h"
#include "content/level_pack.h"
#include "content/level_thumbnails.h"
#include "content/pictures_ahead.h"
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
    // The level the game opens first (a new player's first level at once, or
    // the one the menu's Play leads to) gets its pictures made there too;
    // what it is is read on the main loop before the worker starts.
    auto firstLevel = std::make_shared<std::atomic<int>>(0);
    auto beforePrepare = [config, firstLevel] {
        // Started on its own, or on a puzzle made at start.
        if (config.startLevel > 0 || !config.picturePath.empty() || config.daily)
            return firstLevel->store(0);
        const crease::Progression p =
            crease::Game::StoredProgression(crease::content::kLevelCount);
        // Nothing unlocked yet: a first run, which opens level 1.
        firstLevel->store(p.HighestUnlocked() < 1 ? 1 : p.MenuPlay().to.level);
    };
    auto prepare = [config, firstLevel](std::atomic<float>& progress) {
        const auto pack = crease::content::LoadLevelPack(config.assetDir + "/levels.json", 0);
        progress.store(0.05f);
        if (pack.ok() && firstLevel->load() > 0) {
            const int n = firstLevel->load();
            crease::content::PreparePicturesAhead(
                *pack.pack, {config.assetDir + "/pictures", config.pictureWidth}, n,
                crease::Progression::IsSpecial(n));
            progress.store(0.2f);
        }
        if (pack.ok() && config.startLevel <= 0 && config.picturePath.empty() && !config.daily)
            crease::content::PrepareThumbnails(*pack.pack, config.assetDir + "/pictures", progress,
                                               0.2f, 0.9f);
        crease::content::SharedGameSounds();
        progress.store(1.0f);
    };
    scenes.Register({crease::kGameSceneName, prepare, [config](engine::World& world) {
                         crease::GameSceneOptions o;
                         o.assetDir = config.assetDir;
                         o.startLevel = config.startLevel;
                         // A puzzle asked for at start is made once the scene runs.
                         o.picturePath = config.picturePath;
                         o.difficulty = generator::DifficultyNamed(config.difficulty)
                                            .value_or(generator::Difficulty::Easy);
                         if (config.daily) o.dailyDay = config.day;
                         o.dataDir = config.dataDir;
                         o.today = config.day;
                         o.pictureWidth = config.pictureWidth;
                         o.mode = config.mode;
                         services::CreateServiceObjects(world, config.services);
                         crease::CreateLanguageController(world, config.phrases);
                         crease::BuildGameScene(world, o);
                         crease::BuildSaveNotice(world);
                     },
                     beforePrepare});
}

}  // namespace app
