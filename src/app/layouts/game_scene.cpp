#include "app/layouts/game_scene.h"

#include "app/layouts/level_template.h"
#include "app/layouts/puzzle_maker_layout.h"
#include "app/layouts/screen_layouts.h"
#include "app/layouts/screen_shape.h"
#include "app/layouts/video_notice_layout.h"
#include "content/level_library.h"
#include "content/level_pack.h"
#include "content/sound_synth.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/focus_ring.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/ui_root.h"
#include "menus/main_menu_ui.h"
#include "menus/puzzle_maker.h"
#include "menus/select_map_ui.h"
#include "rules/game.h"
#include "rules/image_properties.h"
#include "save/desktop_settings.h"
#include "screens/in_game_ui.h"
#include "screens/level_complete.h"
#include "screens/special_level_ui.h"
#include "sheet/slice169.h"

namespace crease {

namespace {

// Starts a level chosen at start (--level) once the scene runs; otherwise the
// main menu decides. Its pictures are made on a worker while the first frames
// show the screen around it, as a level started from the menus does; frames
// that must replay the same everywhere wait for them instead.
class LevelBootstrap : public engine::Component {
    CREASE_COMPONENT(LevelBootstrap, engine::Component)
  public:
    int level = 1;
    void Start() override {
        Game* game = Game::Instance();
        if (!game || level <= 0) return;
        // A chosen level counts as reached: the stored front may point at it.
        Game::Store(game->progression().Reach(level));
        game->OpenLevel(level);  // the HUD opens before the level
        const auto* scenes = engine::SceneManager::Current();
        ImageProperties* def = level <= static_cast<int>(game->images.size())
                                   ? game->images[static_cast<size_t>(level - 1)].get()
                                   : nullptr;
        if (def && scenes && !scenes->framesReplayed()) {
            game->PrepareLevelAhead(def);
            waiting_ = Ref<ImageProperties>(def);
            return;
        }
        game->LoadMap();
    }
    void Update() override {
        ImageProperties* def = waiting_.get();
        if (!def) return;
        if (def->picturesPending() && !def->picturesInBackground->ready()) return;
        waiting_ = nullptr;
        // Only if the player is still waiting for it on the HUD.
        Game* game = Game::Instance();
        if (!game || game->currentMap != level || game->playingMap) return;
        const auto* hud = game->InGameUI.get();
        if (hud && hud->Panel && hud->Panel->activeInHierarchy()) game->LoadMap();
    }

  private:
    Ref<ImageProperties> waiting_;
};

// Makes the puzzle asked for at start (a picture given on the command line,
// or the daily puzzle) once the scene runs; a refused picture opens the main
// menu.
class PuzzleBootstrap : public engine::Component {
    CREASE_COMPONENT(PuzzleBootstrap, engine::Component, menu)
  public:
    std::string picturePath;
    generator::Difficulty difficulty = generator::Difficulty::Easy;
    int dailyDay = -1;
    Ref<MainMenuUI> menu;
    void Start() override {
        PuzzleMaker* maker = PuzzleMaker::instance;
        if (!maker) return;
        auto openMenu = [menu = menu] {
            if (auto* m = menu.get()) m->Show();
        };
        if (dailyDay >= 0)
            maker->MakeDaily(dailyDay, openMenu);
        else
            maker->MakeFromPicture(picturePath, difficulty, openMenu);
    }
};

}  // namespace

Game* BuildGameScene(engine::World& world, const GameSceneOptions& options) {
    const content::LoadResult pack = content::LoadLevelPack(options.assetDir + "/levels.json", 0);
    if (!pack.ok()) {
        for (const std::string& e : pack.errors) engine::Log::Error(e);
        return nullptr;
    }
    engine::GameObject* camObject = world.CreateObject("Main Camera");
    camObject->transform().localPosition = {0, 0, -10};
    auto* cam = camObject->AddComponent<engine::Camera>();
    auto* fit = camObject->AddComponent<CameraFit>();
    fit->sheetHalfWidth = pack.pack->sheet.W;
    fit->sheetHalfHeight = pack.pack->sheet.H;

    LevelTemplateOptions sheetSize;
    sheetSize.widthRatio = pack.pack->sheet.W;
    sheetSize.heightRatio = pack.pack->sheet.H;
    Slice169* sheetTemplate = BuildLevelTemplate(world, sheetSize);

    // Authored objects are filled in while inactive, so their creation steps
    // see every field set, as when a scene is loaded.
    engine::GameObject* gameObject = world.CreateObject("Game");
    gameObject->SetActive(false);
    gameObject->AddComponent<engine::AudioSource>();
    engine::GameObject* music = world.CreateObject("Music", gameObject);
    auto* musicSource = music->AddComponent<engine::AudioSource>();
    musicSource->loop = true;
    auto* game = gameObject->AddComponent<Game>();
    game->mainCam = cam;
    game->control_Type = options.mode;
    game->mapTemplate = sheetTemplate;
    game->Sound = musicSource;
    std::vector<std::string> errors;
    const content::LibraryOptions library{options.assetDir + "/pictures", options.pictureWidth};
    for (ImageProperties* def : content::BuildLevelDefinitions(world, *pack.pack, library, &errors))
        game->images.push_back(def);
    for (const std::string& e : errors) engine::Log::Error(e);
    if (!errors.empty()) return nullptr;
    const content::GameSounds& sounds = content::SharedGameSounds();
    game->sfx_button = sounds.button;
    game->sfx_correct = sounds.correct;
    game->sfx_hint = sounds.hint;
    game->sfx_slice = sounds.slice;
    game->sfx_movePaper = sounds.movePaper;
    game->sfx_win = sounds.win;
    game->sfx_refused = sounds.refused;
    game->sound_ingame = sounds.ingame;
    game->sound_menu = sounds.menu;
    // The tap flash eases in.
    game->curveOfShowPart = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    gameObject->SetActive(true);

    engine::SetHighContrastFocusRing(save::DesktopSettings::HighContrast());
    // The screens, on one UI root mapped onto the screen.
    engine::GameObject* uiRoot = world.CreateObject("UI Root");
    uiRoot->AddComponent<engine::ui::UIRoot>();
    const InLevelScreens inLevel = BuildInLevelScreens(world, uiRoot, *game);
    // A puzzle made at start keeps the menus closed meanwhile, as a level does.
    const bool puzzleAtStart = !options.picturePath.empty() || options.dailyDay >= 0;
    BuildMenuScreens(world, uiRoot, *game, inLevel, puzzleAtStart ? 1 : options.startLevel);
    // The completion screen and the offer slide out over the level select
    // they lead to: they are drawn after the menus.
    for (GameUI* over : {static_cast<GameUI*>(inLevel.levelComplete),
                         static_cast<GameUI*>(inLevel.specialLevel)}) {
        over->gameObject().SetParent(nullptr, false);
        over->gameObject().SetParent(uiRoot, false);
    }
    WireLevelSelect(inLevel, uiRoot->GetComponentInChildren<SelectMapUI>());
    BuildVideoNotice(world);
    PuzzleMaker* maker = BuildPuzzleMaker(world);
    maker->assetDir = options.assetDir;
    maker->sheet = pack.pack->sheet;
    maker->pictureWidth = options.pictureWidth;

    engine::GameObject* boot = world.CreateObject("LevelBootstrap");
    if (puzzleAtStart) {
        auto* start = boot->AddComponent<PuzzleBootstrap>();
        start->picturePath = options.picturePath;
        start->difficulty = options.difficulty;
        start->dailyDay = options.dailyDay;
        start->menu = uiRoot->GetComponentInChildren<MainMenuUI>();
        return game;
    }
    boot->AddComponent<LevelBootstrap>()->level = options.startLevel;
    return game;
}

}  // namespace crease
