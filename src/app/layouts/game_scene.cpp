#include "app/layouts/game_scene.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "app/layouts/level_template.h"
#include "app/layouts/puzzle_maker_layout.h"
#include "app/layouts/screen_layouts.h"
#include "app/layouts/screen_shape.h"
#include "app/layouts/video_notice_layout.h"
#include "content/kept_puzzle_level.h"
#include "content/level_library.h"
#include "content/made_puzzle.h"
#include "content/level_pack.h"
#include "content/sound_synth.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/focus_ring.h"
#include "engine/log.h"
#include "engine/media.h"
#include "engine/scene.h"
#include "engine/ui/ui_root.h"
#include "menus/main_menu_ui.h"
#include "menus/puzzle_maker.h"
#include "menus/select_map_ui.h"
#include "rules/game.h"
#include "rules/image_properties.h"
#include "save/data_directory.h"
#include "save/desktop_settings.h"
#include "save/kept_puzzles.h"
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


// A puzzle made from the player's picture, or opened from a shared file, is
// kept (once: made again, it is found); its id, none when it cannot be kept.
std::optional<int> KeepMadePuzzle(const content::MadePuzzle& made, content::SheetSize sheet,
                                  const std::string& dataDir, const std::vector<Game::KeptLevel>& loaded) {
    if (dataDir.empty() || !made.level) return std::nullopt;
    puzzle_file::SharedPuzzle puzzle;
    puzzle.definition = made.level->definition;
    puzzle.difficulty = made.difficulty;
    puzzle.seed = made.seed;
    puzzle.sheet = {sheet.W, sheet.H};
    std::optional<int> id = save::KeptPuzzles::Find(puzzle);
    if (id && std::none_of(loaded.begin(), loaded.end(), [&](const Game::KeptLevel& k) { return k.id == *id; })) {
        // Kept, but its file was left out as damaged or missing: kept anew.
        std::string why;
        save::KeptPuzzles::Delete(dataDir, *id, &why);
        id.reset();
    }
    if (!id) {
        engine::ImageCodec* codec = engine::Media::Codec();
        const generator::Pixels& f = made.level->finished;
        engine::Image finished;
        finished.width = f.width;
        finished.height = f.height;
        finished.rgba = f.rgba;
        std::string why;
        id = codec ? save::KeptPuzzles::Keep(dataDir, puzzle, finished, *codec, &why) : std::nullopt;
        if (!id) {
            engine::Log::Error("The puzzle could not be kept: " + (codec ? why : "no picture encoder") + ".");
            return std::nullopt;
        }
        engine::Log::Info("kept puzzle " + std::to_string(*id));
    } else {
        engine::Log::Info("kept puzzle " + std::to_string(*id) + " again");
    }
    return id;
}

// Saves the puzzle into the player's Pictures folder, named by its kept id
// (a number of ours, never a name from outside).
Game::SharedFile ShareIntoPictures(const content::MadePuzzle& made, std::optional<int> keptId) {
    Game::SharedFile out;
    const std::string dir = save::PicturesDirectory();
    if (dir.empty()) {
        out.error = "there is no Pictures folder";
        return out;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    char seed[17];
    std::snprintf(seed, sizeof seed, "%016llx", static_cast<unsigned long long>(made.seed));
    const std::string name = keptId ? "crease-puzzle-" + std::to_string(*keptId) : std::string("crease-puzzle-") + seed;
    const std::string path = dir + "/" + name + ".png";
    if (!content::SaveSharedPuzzle(made, path, &out.error)) return out;
    out.path = path;
    return out;
}

// The player's kept puzzles as levels after the pack's, and what the game
// asks of them: sharing, deleting, the completed mark; a puzzle made later
// in the run joins them.
void WireKeptPuzzles(engine::World& world, Game& game, PuzzleMaker& maker, const GameSceneOptions& options,
                     content::SheetSize sheet) {
    auto shareable = std::make_shared<std::map<int, std::function<content::MadePuzzle()>>>();
    auto keptIdOf = std::make_shared<std::map<int, int>>();
    if (!options.dataDir.empty())
        for (const save::KeptPuzzle& k : save::KeptPuzzles::List(options.dataDir, {sheet.W, sheet.H})) {
            const int number = static_cast<int>(game.images.size()) + 1;
            std::function<content::MadePuzzle()> made;
            if (ImageProperties* def = content::BuildKeptPuzzleDefinition(world, k, options.dataDir, sheet, number,
                                                                          options.pictureWidth, &made)) {
                game.images.push_back(def);
                game.keptLevels.push_back({number, k.id});
                (*shareable)[number] = std::move(made);
                (*keptIdOf)[number] = k.id;
            }
        }
    maker.keepMade = [shareable, keptIdOf, sheet, dataDir = options.dataDir](const content::MadePuzzle& made,
                                                                            int number) {
        Game* g = Game::Instance();
        if (!g) return number;
        const std::optional<int> kept = KeepMadePuzzle(made, sheet, dataDir, g->keptLevels);
        for (const Game::KeptLevel& k : g->keptLevels)
            if (kept && k.id == *kept) return k.level;  // kept before: its tile's level
        auto puzzle = std::make_shared<const content::MadePuzzle>(made);
        (*shareable)[number] = [puzzle] { return *puzzle; };
        if (kept) {
            g->keptLevels.push_back({number, *kept});
            (*keptIdOf)[number] = *kept;
        }
        return number;
    };
    game.keptPuzzleWon = [keptIdOf](int n) {
        if (auto it = keptIdOf->find(n); it != keptIdOf->end()) save::KeptPuzzles::Completed(it->second);
    };
    game.sharesLevel = [shareable](int n) { return shareable->count(n) > 0; };
    game.shareMadePuzzle = [shareable, keptIdOf](int n) {
        auto it = shareable->find(n);
        if (it == shareable->end()) return Game::SharedFile{{}, "this level is not a made puzzle"};
        const auto id = keptIdOf->find(n);
        return ShareIntoPictures(it->second(), id == keptIdOf->end() ? std::nullopt : std::optional<int>(id->second));
    };
    game.deleteKeptPuzzle = [keptIdOf, shareable, dataDir = options.dataDir](int n) {
        Game* g = Game::Instance();
        auto it = keptIdOf->find(n);
        if (!g || it == keptIdOf->end()) return false;
        std::string why;
        if (!save::KeptPuzzles::Delete(dataDir, it->second, &why))
            engine::Log::Error("kept puzzle " + std::to_string(it->second) + ": " + why);
        engine::Log::Info("kept puzzle " + std::to_string(it->second) + " deleted");
        std::erase_if(g->keptLevels, [n](const Game::KeptLevel& k) { return k.level == n; });
        shareable->erase(n);
        keptIdOf->erase(it);
        return true;
    };
}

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
    content::LibraryOptions library{options.assetDir + "/pictures", options.pictureWidth};
    // The camera keeps it at the width the window's size calls for.
    auto liveWidth = std::make_shared<std::atomic<int>>(options.pictureWidth);
    fit->pictureWidth = liveWidth;
    library.liveWidth = liveWidth;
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
    BuildMenuScreens(world, uiRoot, *game, inLevel, puzzleAtStart ? 1 : options.startLevel,
                     options.today);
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
    WireKeptPuzzles(world, *game, *maker, options, pack.pack->sheet);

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
