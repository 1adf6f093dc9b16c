// Analytics, remote configuration and messaging. The asynchronous steps
// complete on worker threads; the main loop learns of newly activated
// configuration through `fetchDone`, polled once per frame.
#pragma once

#include <atomic>
#include <string>

#include "engine/component.h"
#include "services/providers.h"

namespace services {

class ZKFA : public engine::Component {
    CREASE_COMPONENT(ZKFA, engine::Component)
  public:
    static ZKFA* instance;

    std::atomic<DependencyStatus> dependencyStatus{DependencyStatus::UnavailableOther};
    std::atomic<bool> fetchDone{false};
    // How often GetData() has run (the activated values consumed).
    int dataReads = 0;

    ZKFA() = default;
    ZKFA(const ZKFA& o);
    ~ZKFA() override;

    void Awake() override;
    void Start() override;  // when it first becomes active: the dependency check
    void Update() override;
    void OnDestroy() override;

    void FetchDataAsync();
    void FetchComplete(TaskState fetchTask);
    void GetData();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& from);
    void LogGameEvent(const std::string& gameEvent);

  private:
    void OnDependenciesChecked(DependencyStatus status);
    void DrainProviders();
};

}  // namespace services
