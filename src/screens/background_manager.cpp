#include "screens/background_manager.h"

#include <utility>

#include "engine/motion.h"
#include "engine/world.h"

namespace crease {

BackgroundManager* BackgroundManager::instance = nullptr;

engine::Vector3 BackdropScale(engine::Vector3 scale, int screenWidth, int screenHeight) {
    const float a = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // A 1080x2400 screen has a = 0.45, and 0.45 / 0.5625 = 0.8, so a scale of 1 becomes 1.25. At
    // exactly 0.5625 the divisor is 1 and nothing changes.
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

void BackgroundManager::Update() {
    auto* backdrop = mainMenu.get();
    if (!backdrop || !backdrop->gameObject().activeInHierarchy() || engine::ReduceMotion()) return;
    if (resting_) {
        const engine::Input& input = world().input;
        if (!input.pointer.wentDown && input.keysDown.empty()) return;
        resting_ = false;  // touched: the loop plays again from its still pose
        backdrop->timeScale = 1;
        return;
    }
    const engine::skeleton::TrackEntry* idle = backdrop->state.Current(0);
    if (!idle || !idle->animation || idle->animation->name != "idle" || backdrop->timeScale <= 0)
        return;
    if (idle->time < idle->animation->duration * kIdleLoopsBeforeRest) return;
    // Every line of the loop ends where it starts: its start is the still pose.
    backdrop->SetAnimation(0, "idle", true);
    backdrop->timeScale = 0;
    resting_ = true;
}

void BackgroundManager::OnDestroy() {
    // A replaced manager must not clear the pointer its successor has already taken.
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
        resting_ = false;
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
    resting_ = false;  // a resting backdrop still plays its way out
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
