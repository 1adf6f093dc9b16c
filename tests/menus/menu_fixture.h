// Runs the real scenes (the loading scene, then the game scene with its
// menus) frame by frame without a back end, on a fresh saved state, with
// scripted service providers (a rewarded video is always ready).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/scenes.h"
#include "engine/audio.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/services.h"
#include "engine/ui/button.h"
#include "engine/ui/frame.h"
#include "engine/ui/ui_system.h"
#include "engine/world.h"
#include "localisation/language_controller.h"
#include "localisation/phrase_table.h"
#include "menus/main_menu_ui.h"
#include "menus/select_language_ui.h"
#include "menus/select_map_frame_ui.h"
#include "menus/select_map_ui.h"
#include "menus/setting_ui.h"
#include "platform/backends.h"
#include "rules/game.h"
#include "screens/background_manager.h"
#include "services/provider_registry.h"
#include "services/scripted_providers.h"
#include "support/work_dir.h"

namespace crease::testing {

inline void InstallMenuMachineServices() {
    static std::unique_ptr<platform::Services> services =
        platform::CreateServices({UniqueTempDir("crease-menu-fixture").string(), true});
}

struct MenuOptions {
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool fromLoadingScene = false;                       // else the game scene at once
    int startLevel = 0;                                  // as --level
    std::function<void(engine::KeyValueStore&)> stored;  // saved state before start
};

class MenuFixture {
  public:
    explicit MenuFixture(const MenuOptions& o = {}) {
        InstallMenuMachineServices();
        engine::SetPlayerPrefs(&store);
        store.SetInt("PlayTutorial", 1);
        if (o.stored) o.stored(store);
        engine::Log::Clear();
        engine::Audio::ClearEvents();
        ads.loaded = true;
        services::Install({&ads, nullptr, &library, &remoteConfig, &messaging, &share, &social});
        world.screen = {o.screenWidth, o.screenHeight};
        app::SceneConfig config;
        config.assetDir = CREASE_TEST_ASSETS;
        config.startLevel = o.startLevel;
        auto phrases = LoadPhraseTable(config.assetDir + "/phrases.json");
        EXPECT_TRUE(phrases.ok());
        config.phrases = std::make_shared<TranslateFinal>(std::move(phrases.table));
        scenes = std::make_unique<engine::SceneManager>(world);
        app::RegisterScenes(*scenes, config);
        scenes->LoadScene(o.fromLoadingScene ? 0 : 1);
    }
    ~MenuFixture() {
        scenes.reset();
        world.DestroySceneObjects();
        Step(1);
        services::Uninstall();
        engine::SetPlayerPrefs(nullptr);
    }
    MenuFixture(const MenuFixture&) = delete;
    MenuFixture& operator=(const MenuFixture&) = delete;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::StepFrame(world, 1.0f / 60.0f, scenes.get());
            world.input.keysDown.clear();
        }
    }
    // Steps until `done` holds, at most `frames` frames; each frame gives the
    // loader's worker thread a moment, as a real frame would.
    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void PressKey(engine::Key key) {
        world.input.keysDown.push_back(key);
        Step();
    }

    template <class T>
    T* Find() {
        T* found = nullptr;
        world.ForEachActiveComponent([&](engine::Component* c) {
            if (!found) found = dynamic_cast<T*>(c);
        });
        return found;
    }
    static bool IsOpen(const GameUI* s) { return s && s->Panel && s->Panel->activeInHierarchy(); }
    // Clicks the button on an object (as a press and release on it would).
    static void Click(engine::GameObject& o) {
        auto* b = o.GetComponent<engine::ui::Button>();
        ASSERT_NE(b, nullptr) << o.name;
        b->Click();
    }
    int SoundCount(const std::string& clip) const {
        int n = 0;
        for (const auto& e : engine::Audio::Events())
            if (e.clip == clip && e.kind == "oneshot") ++n;
        return n;
    }

    engine::MemoryKeyValueStore store;  // declared first: outlives the world
    services::ScriptedAds ads;
    services::ScriptedServiceLibrary library;
    services::ScriptedRemoteConfig remoteConfig;
    services::ScriptedMessaging messaging;
    services::RecordingShare share;
    services::ScriptedSocial social;
    engine::World world;
    std::unique_ptr<engine::SceneManager> scenes;
};

}  // namespace crease::testing
