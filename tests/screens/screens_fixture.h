// The real game scene with what the in-level screens talk to: the language
// controller with the game's phrase table, the service facade with a
// scripted rewarded video, and a level-select screen to go back to.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/layouts/screen_layouts.h"
#include "engine/log.h"
#include "engine/ui/ui.h"
#include "localisation/language_setup.h"
#include "menus/select_map_ui.h"
#include "save/data_player.h"
#include "screens/background_image_ui.h"
#include "screens/in_game_ui.h"
#include "screens/level_complete.h"
#include "screens/special_level_ui.h"
#include "screens/tutorial_controller.h"
#include "services/provider_registry.h"
#include "services/scripted_providers.h"
#include "services/zk_ad.h"
#include "services/zk_bridge.h"
#include "support/level_fixture.h"

namespace crease::testing {

inline std::shared_ptr<const TranslateFinal> GamePhrases() {
    static std::shared_ptr<const TranslateFinal> table = [] {
        PhraseTableResult r = LoadPhraseTable(std::string(CREASE_TEST_ASSETS) + "/phrases.json");
        EXPECT_TRUE(r.ok());
        return std::make_shared<const TranslateFinal>(std::move(r.table));
    }();
    return table;
}

struct ScreenOptions {
    int level = 3;
    bool tutorialDone = true;
    bool videoReady = true;
    int screenWidth = 1080, screenHeight = 1920;
    Control_Type mode = Control_Type::Slice;
};

class ScreenScenario {
  public:
    explicit ScreenScenario(const ScreenOptions& o = {}) {
        services::Install({&ads, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
        FixtureOptions fo;
        fo.level = o.level;
        fo.tutorialDone = o.tutorialDone;
        fo.screenWidth = o.screenWidth;
        fo.screenHeight = o.screenHeight;
        fo.mode = o.mode;
        fo.beforeScene = [](engine::World& world) {
            CreateLanguageController(world, GamePhrases());
            engine::GameObject* s = world.CreateObject("Services");
            s->AddComponent<services::ZKBridge>();
            s->AddComponent<services::ZKAD>()->rewardedID = "screens-test";
        };
        f = std::make_unique<LevelFixture>(fo);
        ads.Drain();  // the ads SDK has started
        ads.loaded = o.videoReady;
        // A level select to come back to, as the menus provide.
        engine::GameObject* root = f->world.Find("UI Root");
        select = engine::ui::MakeObject(f->world, root, "SelectMapUI")->AddComponent<SelectMapUI>();
        select->Panel = &select->gameObject();
        select->gameObject().SetActive(false);
        WireLevelSelect(Screens(), select);
    }
    ~ScreenScenario() {
        f.reset();
        services::Uninstall();
    }

    InGameUI& hud() { return *f->game->InGameUI; }
    LevelComplete& complete() { return *hud().LevelComplete; }
    SpecialLevelUI& offer() { return *complete().SpecialLevelUI; }
    TutorialController& tutorial() { return *f->game->TutorialController; }
    InLevelScreens Screens() {
        InLevelScreens s;
        s.hud = &hud();
        s.keywordPanel = hud().BackgroundImageUI.get();
        s.levelComplete = &complete();
        s.specialLevel = &offer();
        s.tutorial = &tutorial();
        return s;
    }

    static bool IsOpen(const GameUI& screen) {
        return screen.Panel && screen.Panel->activeInHierarchy();
    }
    engine::ui::Button& ButtonNamed(const std::string& name) {
        std::vector<engine::ui::Button*> all;
        f->world.Find("UI Root")->GetComponentsInChildren(all);
        for (auto* b : all)
            if (b->gameObject().name == name) return *b;
        ADD_FAILURE() << "no button " << name;
        return *all.front();
    }
    // A real tap at the centre of a button, through the UI's input routing,
    // once the screens have finished sliding in.
    void Tap(const std::string& buttonName) {
        Seconds(0.5f);
        engine::ui::Button& b = ButtonNamed(buttonName);
        auto* widget = b.gameObject().GetComponent<engine::ui::Widget>();
        const engine::Vector3 design = widget->DesignMatrix().MultiplyPoint({0, 0, 0});
        const engine::Vector2 screen = widget->root()->DesignToScreen({design.x, design.y});
        f->world.input.pointer = {true, true, false, screen};
        f->Step();
        f->world.input.pointer = {false, false, true, screen};
        f->Step();
    }
    void Key(engine::Key k) {
        f->world.input.keysDown = {k};
        f->Step();
    }
    void Seconds(float s) {
        for (float t = 0; t < s; t += 1.0f / 60.0f) f->Step();
    }
    // The viewer watches the video to the end; its outcome arrives at the next fixed step.
    void WatchVideo() {
        ads.EarnRewardAndClose();
        f->Step(3);
    }
    static size_t LogCount(const std::string& line) { return engine::Log::Count(line); }

    services::ScriptedAds ads;  // outlives the world
    std::unique_ptr<LevelFixture> f;
    SelectMapUI* select = nullptr;
};

}  // namespace crease::testing
