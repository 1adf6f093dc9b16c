// Our interfaces to the platform's service SDKs. Each has a desktop provider
// and a scripted one for tests; the components reach the installed ones
// through services::Current() (provider_registry.h).
//
// Notifications may arrive on any thread; the components only store flags
// from them, which the main loop consumes.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace services {

// Rewarded videos and the ads SDK start.
class AdsProvider {
  public:
    virtual ~AdsProvider() = default;
    // Starts the SDK; `done` gets the per-adapter status map, on any thread.
    virtual void Initialize(
        std::function<void(const std::map<std::string, std::string>&)> done) = 0;
    virtual void SetMediationConsent(bool consent) = 0;
    virtual void InitializeMediation() = 0;
    // The rewarded-video object: its two notifications (any thread).
    virtual void SetRewardHandler(std::function<void()> onRewarded) = 0;
    virtual void SetCloseHandler(std::function<void()> onClosed) = 0;
    virtual void LoadRewarded(const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void ShowRewarded() = 0;
    // Waits for the provider's own threads (before its listeners go away).
    virtual void Drain() {}
};

class AnalyticsProvider {
  public:
    virtual ~AnalyticsProvider() = default;
    virtual void LogEvent(const std::string& name) = 0;
};

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* ToString(DependencyStatus status);

// The service library's check (and repair) of its dependencies.
class ServiceLibraryProvider {
  public:
    virtual ~ServiceLibraryProvider() = default;
    // `done` runs on a worker thread.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void Drain() {}
};

enum class TaskState { Canceled, Faulted, Completed };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point throttledEndTime{};
};

class RemoteConfigProvider {
  public:
    virtual ~RemoteConfigProvider() = default;
    // `continuation` runs on a worker thread with the fetch task's end state.
    virtual void Fetch(std::chrono::seconds cacheExpiration,
                       std::function<void(TaskState)> continuation) = 0;
    virtual FetchInfo Info() const = 0;
    // Makes the fetched values the active ones.
    virtual bool ActivateFetched() = 0;
    virtual void Drain() {}
};

class MessagingProvider {
  public:
    virtual ~MessagingProvider() = default;
    // Handlers run on any thread: a registration token, a message's sender.
    virtual void Subscribe(std::function<void(const std::string& token)> onToken,
                           std::function<void(const std::string& from)> onMessage) = 0;
    virtual void Unsubscribe() = 0;
};

// The native share sheet: one file, a subject and a text.
class ShareProvider {
  public:
    virtual ~ShareProvider() = default;
    virtual void Share(const std::string& file, const std::string& subject,
                       const std::string& text) = 0;
};

class SocialProvider {
  public:
    virtual ~SocialProvider() = default;
    virtual bool IsInitialized() const = 0;
    // Handlers may run on any thread.
    virtual void Init(std::function<void()> onInitComplete,
                      std::function<void(bool isGameShown)> onHideGame) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace services
