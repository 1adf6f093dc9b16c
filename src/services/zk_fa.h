// Analytics, remote configuration and messaging. The asynchronous steps
// complete on worker threads; the main loop learns of newly activated
// configuration through `fetchDone`, polled once per frame.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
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

    ZKFA();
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

    // Worker threads call back through this link, never through `this`: the
    // component cuts it as it goes (waiting for a callback under way), so a
    // late completion finds nobody instead of freed memory, whatever the
    // providers are doing by then.
    struct CallbackLink {
        explicit CallbackLink(ZKFA* o) : owner(o) {}
        std::recursive_mutex mutex;  // a provider may complete at once, on the calling thread
        ZKFA* owner;
    };
    template <class Member>
    auto Guarded(Member member);
    void CutCallbackLink();
    std::shared_ptr<CallbackLink> link_;
};

}  // namespace services
