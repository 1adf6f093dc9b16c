#include "services/zk_ad.h"

#include "engine/log.h"
#include "services/provider_registry.h"
#include "services/singleton.h"

namespace services {

ZKAD* ZKAD::instance = nullptr;

ZKAD::ZKAD(const ZKAD& o)
    : engine::Component(o),
      onRewardCompleted(o.onRewardCompleted),
      onRewardFailed(o.onRewardFailed),
      rewardDone(o.rewardDone.load()),
      rewardClose(o.rewardClose.load()),
      rewardedID(o.rewardedID) {}

ZKAD::~ZKAD() {
    UnregisterSingleton(this);
}

void ZKAD::Awake() {
    RegisterSingleton(this);
}

void ZKAD::Start() {
    Init();
}

void ZKAD::OnDestroy() {
    if (instance != this) return;
    Detach();
    UnregisterSingleton(this);
}

void ZKAD::Detach() {
    // The provider's threads hold handlers that point at this component.
    if (AdsProvider* ads = Current().ads) {
        ads->SetRewardHandler(nullptr);
        ads->SetCloseHandler(nullptr);
        ads->Drain();
    }
}

void ZKAD::Init() {
    AdsProvider* ads = Current().ads;
    if (!ads) {
        engine::Log::Warning("No ads provider installed; rewarded videos are unavailable");
        return;
    }
    ads->Initialize([this](const std::map<std::string, std::string>& adapterStatus) {
        for (const auto& entry : adapterStatus) (void)entry;  // no adapter changes anything
        OnSdkInitialized();
    });
    // Consent is declared without asking the player; a store build with a
    // real ads SDK must ask first.
    ads->SetMediationConsent(true);
    ads->InitializeMediation();
}

// Runs wherever the SDK delivers it: touches only the SDK's objects.
void ZKAD::OnSdkInitialized() {
    AdsProvider* ads = Current().ads;
    rewardBasedVideo.store(ads);
    ads->SetRewardHandler([this] { rewardDone.store(true); });
    ads->SetCloseHandler([this] { rewardClose.store(true); });
    LoadRewarded();
}

void ZKAD::LoadRewarded() {
    if (AdsProvider* video = rewardBasedVideo.load()) video->LoadRewarded(rewardedID);
}

bool ZKAD::ShowRewarded(Callback onCompleted, Callback onFailed) {
    rewardDone.store(false);
    rewardClose.store(false);
    onRewardCompleted = std::move(onCompleted);
    onRewardFailed = std::move(onFailed);
    AdsProvider* video = rewardBasedVideo.load();
    if (video && video->IsLoaded()) {
        video->ShowRewarded();
        return true;
    }
    return false;
}

bool ZKAD::IsRewardedReady() const {
    AdsProvider* video = rewardBasedVideo.load();
    return video && video->IsLoaded();
}

void ZKAD::ShowInterstitial(const Callback& onClose) {
    Run(onClose);
}

void ZKAD::FixedUpdate() {
    if (!rewardClose.load()) return;
    rewardClose.store(false);
    // A copy: the callback may start the next video and replace its own slot.
    const Callback outcome = rewardDone.load() ? onRewardCompleted : onRewardFailed;
    Run(outcome);
    rewardDone.store(false);
    LoadRewarded();
}

}  // namespace services
