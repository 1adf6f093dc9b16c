// Rewarded videos. The ads SDK's reward and close notifications only set two
// atomic flags; the outcome reaches the game at the next fixed step.
#pragma once

#include <atomic>
#include <string>

#include "engine/component.h"
#include "services/callback.h"
#include "services/providers.h"

namespace services {

class ZKAD : public engine::Component {
    CREASE_COMPONENT(ZKAD, engine::Component)
  public:
    static ZKAD* instance;

    Callback onRewardCompleted;
    Callback onRewardFailed;
    std::atomic<bool> rewardDone{false};
    std::atomic<bool> rewardClose{false};
    // The SDK's rewarded-video object; taken when the SDK has started.
    std::atomic<AdsProvider*> rewardBasedVideo{nullptr};
    std::string rewardedID;

    ZKAD() = default;
    ZKAD(const ZKAD& o);
    ~ZKAD() override;

    void Awake() override;
    void Start() override;  // when it first becomes active
    void FixedUpdate() override;
    void OnDestroy() override;

    void Init();
    bool ShowRewarded(Callback onCompleted, Callback onFailed);
    bool IsRewardedReady() const;
    void ShowInterstitial(const Callback& onClose);

  private:
    void OnSdkInitialized();
    void LoadRewarded();
    void Detach();
};

}  // namespace services
