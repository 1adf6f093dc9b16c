/*
 * Keeps the newest background manager reachable through a static pointer and swaps its full-screen
 * picture on request.
 */
#include "menus/background_manager.h"

#include "engine/world.h"

namespace crease {

BackgroundManager* BackgroundManager::instance = nullptr;

void BackgroundManager::Awake() {
    // A newer manager replaces the older one.
    if (instance && instance != this) world().Destroy(&instance->gameObject());
    instance = this;
}

void BackgroundManager::OnDestroy() {
    // A replaced manager can be destroyed after its successor has registered, and must not clear
    // the successor's pointer.
    if (instance == this) instance = nullptr;
}

void BackgroundManager::SetBackGround(const engine::Sprite& sprite) {
    if (auto* bg = backGround.get()) bg->sprite = sprite;
}

}  // namespace crease
