// The one facade through which game code reaches the platform services.
#pragma once

#include <string>

#include "engine/component.h"
#include "services/callback.h"

namespace services {

class ZKBridge : public engine::Component {
    CREASE_COMPONENT(ZKBridge, engine::Component)
  public:
    static ZKBridge* instance;

    ~ZKBridge() override;
    void Awake() override;
    void Start() override;  // when it first becomes active
    void OnDestroy() override;

    void ShowInterstitial(const Callback& onClose);
    // True when a video is being shown.
    bool ShowRewarded(Callback onDone, Callback onFailed);
    void Share();
    void RateGame();
    void LogGameEvent(const std::string& gameEvent);
};

}  // namespace services
