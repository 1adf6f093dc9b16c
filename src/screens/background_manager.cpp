#include "screens/background_manager.h"

#include <utility>

#include "engine/motion.h"
#include "engine/world.h"

namespace crease {

BackgroundManager* BackgroundManager::instance = nullptr;

engine::Vector3 BackdropScale(engine::Vector3 scale, int screenWidth, int screenHeight) {
    const float a = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    if (a > 0.5625f) {
        scale.x *= 1.15f;
        scale.y *= 1.15f;
    } else {
        scale.x /= a / 0.5625f;
        scale.y /= a / 0.5625f;
    }
    return scale;
}

void BackgroundManager::Awake() {
    // A newer manager replaces the older one.
    if (instance && instance != this) world().Destroy(&instance->gameObject());
    instance = this;
    if (auto* backdrop = mainMenu.get()) {
        engine::Transform& t = backdrop->transform();
        t.localScale = BackdropScale(t.localScale, world().screen.width, world().screen.height);
    }
}

void BackgroundManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void BackgroundManager::SetBackGround(const engine::Sprite& sprite) {
    if (auto* bg = backGround.get()) bg->sprite = sprite;
}

void BackgroundManager::SetAnimMainMenu() {
    if (auto* backdrop = mainMenu.get()) {
        if (engine::ReduceMotion()) {
            // Reduced motion: the backdrop stands still in its resting pose.
            backdrop->SetAnimation(0, "idle", true);
            backdrop->timeScale = 0;
            return;
        }
        backdrop->timeScale = 1;
        backdrop->SetAnimation(0, "in", false);
        backdrop->AddAnimation(0, "idle", true, kIdleDelay);
    }
}

void BackgroundManager::OutMenu(std::function<void()> then) {
    StartRoutine(OutMenuRoutine(std::move(then)));
}

engine::Routine BackgroundManager::OutMenuRoutine(std::function<void()> then) {
    engine::skeleton::SkeletonAnimation* backdrop = mainMenu.get();
    float out = 0;
    if (backdrop && !engine::ReduceMotion()) {
        backdrop->timeScale = 1;
        backdrop->SetAnimation(0, "out", false);
        if (backdrop->skeleton)
            if (const auto* a = backdrop->skeleton->FindAnimation("out")) out = a->duration;
    } else if (backdrop) {
        // Standing still, the card would stay behind every later screen.
        backdrop->gameObject().SetActive(false);
    }
    SetBackGround(Ingame);
    co_await engine::WaitSeconds{0};
    if (then) then();
    if (out <= 0) co_return;
    co_await engine::WaitSeconds{out};
    // Played out, the art is gone from view; hidden, it stays gone on a
    // screen of another shape too.
    if (auto* left = mainMenu.get(); left && left->CurrentName(0) == "out")
        left->gameObject().SetActive(false);
}

}  // namespace crease
