/*
 * Passes each game request to the current ZKAD, ZKSO or ZKFA instance, looking it up anew on every
 * call, so no service pointer is held here. A missing service turns a request into a no-op, except
 * that a rewarded video then reports false and an analytics event is logged as an error.
 */
#include "services/zk_bridge.h"

#include "engine/log.h"
#include "engine/world.h"
#include "services/singleton.h"
#include "services/zk_ad.h"
#include "services/zk_fa.h"
#include "services/zk_so.h"

namespace services {

ZKBridge* ZKBridge::instance = nullptr;

ZKBridge::~ZKBridge() {
    UnregisterSingleton(this);
}
void ZKBridge::Awake() {
    RegisterSingleton(this);
}
void ZKBridge::Start() {
    world().time.targetFrameRate = 60;
}
void ZKBridge::OnDestroy() {
    UnregisterSingleton(this);
}

void ZKBridge::ShowInterstitial(const Callback& onClose) {
    if (ZKAD::instance) ZKAD::instance->ShowInterstitial(onClose);
}

bool ZKBridge::ShowRewarded(Callback onDone, Callback onFailed) {
    // Neither callback runs on this path; the false return is the caller's only notice.
    if (!ZKAD::instance) return false;
    return ZKAD::instance->ShowRewarded(std::move(onDone), std::move(onFailed));
}

void ZKBridge::Share() {
    if (ZKSO::instance) ZKSO::instance->Share();
}

void ZKBridge::RateGame() {
    if (ZKSO::instance) ZKSO::instance->Rate();
}

void ZKBridge::LogGameEvent(const std::string& gameEvent) {
    if (!ZKFA::instance) {
        engine::Log::Error("Analytics event \"" + gameEvent + "\" logged before ZKFA exists");
        return;
    }
    ZKFA::instance->LogGameEvent(gameEvent);
}

}  // namespace services
