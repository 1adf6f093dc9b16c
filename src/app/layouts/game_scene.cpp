#include "app/layouts/game_scene.h"

#include "app/layouts/level_template.h"
#include "content/demo_picture.h"
#include "content/level_object.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "rules/game.h"
#include "rules/image_properties.h"
#include "sheet/slice169.h"

namespace crease {

namespace {

// Starts a level once the scene runs, until the menus take this over.
class LevelBootstrap : public engine::Component {
    CREASE_COMPONENT(LevelBootstrap, engine::Component)
public:
    int level = 1;
    void Start() override {
        Game* game = Game::Instance();
        if (!game || level <= 0) return;
        game->currentMap = level;
        game->LoadMap();
    }
};

ImageProperties* DemoLevel(engine::World& world, int index, const Slice169& sheet) {
    content::LevelDefinitionSpec spec;
    spec.indexOfMap = index;
    spec.keyword = "House";
    spec.sheet = {sheet.widthRatio, sheet.heightRatio};
    spec.answer.point1 = {0, -2.5f};
    spec.answer.angle = 0;
    spec.answer.distance = 4.0f;
    spec.answer.normal = content::NormalToward(0, spec.answer.point1, {0, 0});
    const engine::Image g = content::PaintLandscape(360, 480);
    return content::BuildLevelDefinition(
        world, spec,
        content::ComposeLevelPictures(g, spec.sheet, spec.answer, content::Decoy::Mirror,
                                      content::kPaperBack, 540));
}

}  // namespace

Game* BuildGameScene(engine::World& world, const GameSceneOptions& options) {
    engine::GameObject* camObject = world.CreateObject("Main Camera");
    camObject->transform().localPosition = {0, 0, -10};
    auto* cam = camObject->AddComponent<engine::Camera>();

    Slice169* sheetTemplate = BuildLevelTemplate(world);

    engine::GameObject* gameObject = world.CreateObject("Game");
    gameObject->AddComponent<engine::AudioSource>();
    engine::GameObject* music = world.CreateObject("Music", gameObject);
    auto* musicSource = music->AddComponent<engine::AudioSource>();
    musicSource->loop = true;
    auto* game = gameObject->AddComponent<Game>();
    game->mainCam = cam;
    game->mapTemplate = sheetTemplate;
    game->Sound = musicSource;
    game->images.push_back(DemoLevel(world, 1, *sheetTemplate));

    engine::GameObject* boot = world.CreateObject("LevelBootstrap");
    boot->AddComponent<LevelBootstrap>()->level = options.startLevel;
    return game;
}

}  // namespace crease
