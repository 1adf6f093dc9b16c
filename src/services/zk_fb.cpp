/*
 * Initializes the social SDK if needed and then records the activation, at once or from the init
 * callback. Both callbacks compare their thread with the one stored in Awake: on another thread
 * they only leave a value for Update, so activation and the time scale are handled on the main
 * thread.
 */
#include "services/zk_fb.h"

#include "engine/log.h"
#include "engine/world.h"
#include "services/provider_registry.h"

namespace services {

void ZKFB::Awake() {
    mainThread_ = std::this_thread::get_id();
}

void ZKFB::Start() {
    SocialProvider* social = Current().social;
    if (!social) {
        engine::Log::Warning("No social provider installed");
        return;
    }
    if (social->IsInitialized()) {
        social->ActivateApp();
        return;
    }
    social->Init([this] { OnInitComplete(); }, [this](bool shown) { OnHideUnity(shown); });
}

void ZKFB::OnInitComplete() {
    if (std::this_thread::get_id() != mainThread_) {
        pendingInitComplete_.store(true);
        return;
    }
    SocialProvider* social = Current().social;
    if (social && social->IsInitialized())
        social->ActivateApp();
    else
        engine::Log::Error("Failed to initialize the social SDK");
}

void ZKFB::OnHideUnity(bool isGameShown) {
    if (std::this_thread::get_id() != mainThread_) {
        pendingShown_.store(isGameShown ? 1 : 0);
        return;
    }
    ApplyShown(isGameShown);
}

void ZKFB::ApplyShown(bool isGameShown) {
    world().time.timeScale = isGameShown ? 1.0f : 0.0f;
}

void ZKFB::Update() {
    if (pendingInitComplete_.exchange(false)) OnInitComplete();
    // Reading and resetting are one atomic step, so no change is lost between them. Only the
    // latest state counts: hidden then shown before one Update leaves 1.
    const int shown = pendingShown_.exchange(-1);
    if (shown >= 0) ApplyShown(shown == 1);
}

}  // namespace services
