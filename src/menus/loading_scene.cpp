#include "menus/loading_scene.h"

#include "engine/log.h"
#include "engine/world.h"
#include "localisation/language_controller.h"
#include "rules/first_run.h"

namespace crease {

void LoadingScene::Awake() {
    RunFirstRunStep(LanguageUsable);
    StartRoutine(LoadRoutine());
}

engine::Routine LoadingScene::LoadRoutine() {
    // The game scene's pictures and sounds are made while the wait shows.
    if (engine::SceneManager* scenes = engine::SceneManager::Current())
        scenes->PrepareSceneAsync(kGameSceneName);
    co_await engine::WaitSeconds{kWaitSeconds};
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (!scenes) {
        engine::Log::Error("no scene manager to load the game scene");
        co_return;
    }
    // The loading scene is replaced when the load is done: hold the
    // operation outside this routine's component.
    std::shared_ptr<engine::AsyncOperation> op = scenes->LoadSceneAsync(kGameSceneName);
    load_ = op;
    while (!op->isDone.load()) {
        if (auto* bar = progressSlider.get()) bar->value = op->progress.load();
        co_await engine::WaitFrame{};
    }
}

void LoadingScene::Update() {
    timerCount += world().time.deltaTime * 10.0f;
    if (auto* caption = label.get()) {
        LanguageController* lc = LanguageController::instance;
        const std::string row = lc ? lc->GetText(Type_Of_Text::ui, kUiRowLoading) : "";
        caption->text = LoadingCaption(row, timerCount);
        if (row != centredRow_) {
            // Left-aligned so the dots do not move the word; placed so the
            // caption with all its dots is centred.
            centredRow_ = row;
            const std::string longest = row + " " + std::string(kMaxDots, '.');
            caption->transform().localPosition.x = -caption->PrintedWidthOf(longest) / 2;
        }
    }
}

}  // namespace crease
