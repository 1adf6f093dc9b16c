// A level load with its pictures, one frame of the game loop without drawing,
// and one whole frame drawn offscreen, all at a 1080 × 1920 screen.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_loop.h"
#include "app/game_session.h"
#include "app/layouts/game_scene.h"
#include "content/level_library.h"
#include "engine/camera.h"
#include "engine/key_value_store.h"
#include "engine/services.h"
#include "engine/ui/frame.h"
#include "engine/ui/ui_system.h"
#include "engine/world.h"
#include "platform/backends.h"
#include "rules/game.h"
#include "sheet/slice169.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kDt = 1.0f / 60.0f;

std::string DataDir(const char* name) {
    const std::string dir = std::string(CREASE_BENCH_BINARY_DIR) + "/bench-data/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A running headless game on level `level`, as `crease --headless` starts it.
std::unique_ptr<app::GameSession> StartGame(int level, bool tap, const char* dataName) {
    app::SessionOptions o;
    o.headless = true;
    o.width = kWidth;
    o.height = kHeight;
    o.dataDir = DataDir(dataName);
    o.assetsDir = CREASE_BENCH_ASSETS;
    o.level = level;
    o.tapMode = tap;
    o.storedKeys = {{"PlayTutorial", 1}};
    o.noAnalytics = true;
    o.ads = "none";
    app::GameSession::Failure failure;
    std::string error;
    auto session = app::GameSession::Start(o, &failure, &error);
    if (!session) std::fprintf(stderr, "cannot start the game: %s\n", error.c_str());
    return session;
}

engine::Vector2 ToScreen(engine::World& world, engine::Vector3 p) {
    const engine::Vector3 s = world.mainCamera()->WorldToScreenPoint(p);
    return {s.x, s.y};
}

void Pointer(engine::World& world, bool down, bool held, bool up, engine::Vector3 at) {
    world.input.pointer = {down, held, up, ToScreen(world, at)};
}

// A frame as the loop runs it, minus the back end: the draw list is made but
// shown nowhere.
void LogicFrame(app::GameSession& s) {
    engine::StepFrame(s.world(), kDt, &s.scenes());
    s.world().input.pointer.wentDown = false;
    s.world().input.pointer.wentUp = false;
}

// Settles the level, cuts off its bottom-left corner and takes hold of it.
// Returns the point where the small part was taken.
engine::Vector3 CutAndHold(app::GameSession& s) {
    for (int i = 0; i < 30; ++i) LogicFrame(s);
    engine::World& w = s.world();
    const engine::Vector3 a{-3, -12, 0}, b{-9, -4, 0};
    Pointer(w, true, true, false, a + (b - a) * 0.3f);
    LogicFrame(s);
    Pointer(w, false, true, false, a + (b - a) * 0.7f);
    LogicFrame(s);
    Pointer(w, false, false, true, a + (b - a) * 0.7f);
    LogicFrame(s);
    for (int i = 0; i < 10; ++i) LogicFrame(s);
    const engine::Vector3 grip{-7.5f, -10.5f, 0};
    Pointer(w, true, true, false, grip);
    LogicFrame(s);
    return grip;
}

// One LoadMap of level range(0), pictures made at the picture width of a
// 1080-pixel-wide screen. The scene around it is built untimed.
void BM_LoadMap(benchmark::State& state) {
    auto services = platform::CreateServices({DataDir("load-map"), true});
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        engine::MemoryKeyValueStore store;
        store.SetInt("PlayTutorial", 1);
        // Past level 1 the scene opens on the main menu and loads no level, so
        // the timed load makes its pictures from nothing (at level 1 the menu
        // would start the level itself, pictures and all, untimed).
        store.SetInt("PlayingMap", 2);
        engine::SetPlayerPrefs(&store);
        {
            engine::World world;
            world.screen = {kWidth, kHeight};
            crease::GameSceneOptions options;
            options.startLevel = 0;
            options.assetDir = CREASE_BENCH_ASSETS;
            options.pictureWidth = crease::content::PictureWidthForScreen(kWidth);
            crease::Game* game = crease::BuildGameScene(world, options);
            if (!game) {
                state.SkipWithError("the game scene could not be built");
                break;
            }
            engine::StepFrame(world, kDt);
            game->currentMap = level;
            state.ResumeTiming();
            game->LoadMap();
            state.PauseTiming();
            if (!game->playingMap) state.SkipWithError("the level did not load");
        }
        engine::SetPlayerPrefs(nullptr);
        state.ResumeTiming();
    }
    state.SetLabel("level " + std::to_string(level));
}
BENCHMARK(BM_LoadMap)->Arg(1)->Arg(7)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);

// What a wider staged picture costs when a level starts (large screens).
void BM_LoadMapAtPictureWidth(benchmark::State& state) {
    auto services = platform::CreateServices({DataDir("load-map"), true});
    const int level = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        engine::MemoryKeyValueStore store;
        store.SetInt("PlayTutorial", 1);
        // Past level 1 the scene opens on the main menu and loads no level, so
        // the timed load makes its pictures from nothing (at level 1 the menu
        // would start the level itself, pictures and all, untimed).
        store.SetInt("PlayingMap", 2);
        engine::SetPlayerPrefs(&store);
        {
            engine::World world;
            world.screen = {kWidth, kHeight};
            crease::GameSceneOptions options;
            options.startLevel = 0;
            options.assetDir = CREASE_BENCH_ASSETS;
            options.pictureWidth = width;
            crease::Game* game = crease::BuildGameScene(world, options);
            if (!game) {
                state.SkipWithError("the game scene could not be built");
                break;
            }
            engine::StepFrame(world, kDt);
            game->currentMap = level;
            state.ResumeTiming();
            game->LoadMap();
            state.PauseTiming();
            if (!game->playingMap) state.SkipWithError("the level did not load");
        }
        engine::SetPlayerPrefs(nullptr);
        state.ResumeTiming();
    }
    state.SetLabel("level " + std::to_string(level) + ", pictures " + std::to_string(width) +
                   " wide");
}
BENCHMARK(BM_LoadMapAtPictureWidth)
    ->Args({7, 900})
    ->Args({7, 1200})
    ->Args({7, 1800})
    ->Unit(benchmark::kMillisecond);

// One frame of the whole game without drawing, a fold held and moving.
void BM_GameLogicFrame(benchmark::State& state) {
    auto session = StartGame(1, state.range(0) == 1, "logic");
    if (!session) {
        state.SkipWithError("no game");
        return;
    }
    const engine::Vector3 grip = CutAndHold(*session);
    int i = 0;
    for (auto _ : state) {
        const float l = 1.0f + 0.05f * static_cast<float>(i++ % 40);
        Pointer(session->world(), false, true, false, grip + engine::Vector3{l, l * 0.5f, 0});
        LogicFrame(*session);
    }
    state.SetLabel(state.range(0) == 1 ? "tap mode, pointer held" : "slice mode, fold held");
}
BENCHMARK(BM_GameLogicFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One whole frame of the loop at 1080 × 1920, drawn by the offscreen renderer
// and presented, a fold held and moving.
void BM_HeadlessDrawnFrame(benchmark::State& state) {
    auto session = StartGame(1, false, "drawn");
    if (!session) {
        state.SkipWithError("no game");
        return;
    }
    const engine::Vector3 grip = CutAndHold(*session);
    app::LoopOptions options;
    options.fixedDt = kDt;
    options.rasteriseEveryFrame = true;  // the renderer's part is what is timed
    app::GameLoop loop(session->world(), &session->scenes(), session->backend(), options);
    int i = 0;
    for (auto _ : state) {
        const float l = 1.0f + 0.05f * static_cast<float>(i++ % 40);
        Pointer(session->world(), false, true, false, grip + engine::Vector3{l, l * 0.5f, 0});
        if (!loop.RunFrame()) state.SkipWithError("the loop stopped");
    }
}
BENCHMARK(BM_HeadlessDrawnFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
