// Drives the real game scene frame by frame without a back end: pointer
// presses, drags and releases in world coordinates, then inspect the sheet.
//
// The sheet's accessors are defined in level_fixture.cpp, so that a test
// that never looks at the sheet does not depend on the sheet's header; one
// that does includes "sheet/slice169.h" itself.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/layouts/game_scene.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/services.h"
#include "engine/ui/frame.h"
#include "engine/ui/ui_system.h"
#include "engine/world.h"
#include "platform/backends.h"
#include "rules/game.h"
#include "rules/game_events.h"
#include "rules/image_properties.h"
#include "rules/win_check_slice_mode.h"
#include "support/work_dir.h"

namespace crease {
class Slice169;
}

namespace crease::testing {

// The machine's picture decoder, text and (silent) sound, once per test run.
inline void InstallMachineServices() {
    static std::unique_ptr<platform::Services> services =
        platform::CreateServices({UniqueTempDir("crease-level-fixture").string(), true});
}

struct FixtureOptions {
    int screenWidth = 1080;
    int screenHeight = 1920;
    int level = 1;
    bool tutorialDone = true;  // most scenarios play without the tutorial
    Control_Type mode = Control_Type::Slice;
    std::vector<std::pair<std::string, int>> storedKeys;  // stored before the scene is built
    // Runs on the fresh world before the game scene is built (the objects
    // that the loading scene and the services would have made).
    std::function<void(engine::World&)> beforeScene;
};

class LevelFixture {
  public:
    LevelFixture() : LevelFixture(FixtureOptions{}) {}
    explicit LevelFixture(const FixtureOptions& o) {
        InstallMachineServices();
        engine::SetPlayerPrefs(&store);  // a fresh saved state for every scenario
        if (o.tutorialDone) store.SetInt("PlayTutorial", 1);
        for (const auto& [key, value] : o.storedKeys) store.SetInt(key, value);
        const int screenWidth = o.screenWidth, screenHeight = o.screenHeight, level = o.level;
        engine::Log::Clear();
        engine::Audio::ClearEvents();
        ClearGameEventsSent();
        world.screen = {screenWidth, screenHeight};
        if (o.beforeScene) o.beforeScene(world);
        GameSceneOptions options;
        options.startLevel = level;
        options.mode = o.mode;
        options.assetDir = CREASE_TEST_ASSETS;
        game = BuildGameScene(world, options);
        if (!game) ADD_FAILURE() << "the game scene could not be built from " << options.assetDir;
        Step(2);  // start the scene, then the level's own start steps
    }

    ~LevelFixture() { engine::SetPlayerPrefs(nullptr); }
    LevelFixture(const LevelFixture&) = delete;
    LevelFixture& operator=(const LevelFixture&) = delete;

    // The level being played, its answer check and its definition.
    Slice169& sheet();
    WinCheckSliceMode& checker();
    ImageProperties& answer();

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::StepFrame(world, 1.0f / 60.0f);  // as the game's frame loop does
            // What happened in the frame (a press, a release, keys going
            // down) lasts only that frame, as the back ends deliver it; the
            // hold and the pointer's place carry on.
            world.input.StartFrame();
        }
    }
    engine::Vector2 ToScreen(engine::Vector2 p) {
        const engine::Vector3 s = world.mainCamera()->WorldToScreenPoint({p.x, p.y, 0});
        return {s.x, s.y};
    }
    // Each of these sets the pointer for one frame and runs it.
    void Press(engine::Vector2 p) {
        world.input.pointer = {true, true, false, ToScreen(p)};
        Step();
    }
    void Hold(engine::Vector2 p) {
        world.input.pointer = {false, true, false, ToScreen(p)};
        Step();
    }
    void Release(engine::Vector2 p) {
        world.input.pointer = {false, false, true, ToScreen(p)};
        Step();
    }
    // A quick tap: down in one frame, up in the next.
    void Tap(engine::Vector2 p) {
        Press(p);
        Release(p);
    }
    // Press at a, drag to b in `steps` frames, release at b.
    void Drag(engine::Vector2 a, engine::Vector2 b, int steps = 10) {
        Press(a);
        for (int i = 1; i <= steps; ++i) Hold(a + (b - a) * (static_cast<float>(i) / steps));
        Release(b);
    }

    engine::MemoryKeyValueStore store;  // declared first: outlives the world
    engine::World world;
    Game* game = nullptr;
};

}  // namespace crease::testing
