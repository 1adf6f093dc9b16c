/*
 * Runs a chain of asynchronous steps: Start requests the dependency check, its completion starts
 * the configuration fetch and then the messaging subscription, and a successful fetch sets
 * fetchDone for Update to pick up on the main loop. Provider callbacks enter through Guarded,
 * which holds the link's mutex for the whole call, so cutting the link waits for a running handler
 * and turns later ones into no-ops. Teardown of the registered instance drains the providers, cuts
 * the link and only then gives up the singleton slot.
 */
#include "services/zk_fa.h"

#include <ctime>
#include <iomanip>
#include <sstream>
#include <utility>

#include "engine/log.h"
#include "services/event_history.h"
#include "services/provider_registry.h"
#include "services/singleton.h"

namespace services {
namespace {

// The date and time as the platform writes it by default (C locale, local time).
std::string DefaultDateTimeText(std::chrono::system_clock::time_point t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    // localtime_r fills the caller's own tm; localtime would share one static buffer between
    // threads, and this text is built on a worker thread.
    localtime_r(&seconds, &local);
    std::ostringstream out;
    out << std::put_time(&local, "%c");
    return out.str();
}

}  // namespace

ZKFA* ZKFA::instance = nullptr;

ZKFA::ZKFA() : link_(std::make_shared<CallbackLink>(this)) {}

// A copy gets a link that points to itself. Sharing the source's link would send the copy's
// callbacks to the source, and destroying either one would cut off both.
ZKFA::ZKFA(const ZKFA& o)
    : engine::Component(o),
      dependencyStatus(o.dependencyStatus.load()),
      fetchDone(o.fetchDone.load()),
      dataReads(o.dataReads),
      link_(std::make_shared<CallbackLink>(this)) {}

ZKFA::~ZKFA() {
    // The providers come from Current() and are not owned by one component, so only the registered
    // instance drains and unsubscribes them. The link is this object's own and is cut in every
    // case.
    if (instance == this) DrainProviders();
    CutCallbackLink();
    UnregisterSingleton(this);
}

template <class Member>
auto ZKFA::Guarded(Member member) {
    // The lambda keeps the link alive through its own shared_ptr, so the mutex and the owner field
    // can still be read after the component has been destroyed.
    return [link = link_, member](auto&&... args) {
        std::lock_guard lock(link->mutex);
        if (link->owner) (link->owner->*member)(std::forward<decltype(args)>(args)...);
    };
}

void ZKFA::CutCallbackLink() {
    std::lock_guard lock(link_->mutex);
    link_->owner = nullptr;
}

void ZKFA::Awake() {
    RegisterSingleton(this);
}

void ZKFA::OnDestroy() {
    // An unregistered instance leaves its link intact here; its destructor cuts it.
    if (instance != this) return;
    DrainProviders();
    CutCallbackLink();
    UnregisterSingleton(this);
}

void ZKFA::DrainProviders() {
    // Worker threads call back into this component; wait for them first.
    const Providers& p = Current();
    // The dependency completion starts the fetch and the subscription, so it goes first.
    if (p.library) p.library->Drain();
    if (p.remoteConfig) p.remoteConfig->Drain();
    if (p.messaging) p.messaging->Unsubscribe();
}

void ZKFA::Start() {
    ServiceLibraryProvider* library = Current().library;
    if (!library) {
        // No check has run at this point, so the logged status is just the field's starting value,
        // UnavailableOther by default.
        engine::Log::Error("Could not resolve all service dependencies: " +
                           std::string(ToString(dependencyStatus.load())));
        return;
    }
    library->CheckAndFixDependencies(Guarded(&ZKFA::OnDependenciesChecked));
}

// Worker thread.
void ZKFA::OnDependenciesChecked(DependencyStatus status) {
    dependencyStatus.store(status);
    if (status != DependencyStatus::Available) {
        engine::Log::Error("Could not resolve all service dependencies: " +
                           std::string(ToString(status)));
        return;
    }
    FetchDataAsync();
    if (MessagingProvider* messaging = Current().messaging)
        messaging->Subscribe(Guarded(&ZKFA::OnTokenReceived), Guarded(&ZKFA::OnMessageReceived));
}

void ZKFA::FetchDataAsync() {
    engine::Log::Info("Fetching data...");
    RemoteConfigProvider* config = Current().remoteConfig;
    if (!config) {
        // The completion handler is called directly: it logs the error, finds no provider to ask
        // and returns, leaving fetchDone as it was.
        FetchComplete(TaskState::Faulted);
        return;
    }
    // A cache expiration of zero: always ask the server.
    config->Fetch(std::chrono::seconds(0), Guarded(&ZKFA::FetchComplete));
}

// Worker thread.
void ZKFA::FetchComplete(TaskState fetchTask) {
    // The task state only selects a log line. What follows depends on Info(), so a Completed task
    // whose last fetch status is Failure or Pending activates nothing.
    switch (fetchTask) {
        case TaskState::Canceled:
            engine::Log::Info("Fetch canceled.");
            break;
        case TaskState::Faulted:
            engine::Log::Info("Fetch encountered an error.");
            break;
        case TaskState::Completed:
            engine::Log::Info("Fetch completed successfully!");
            break;
    }
    RemoteConfigProvider* config = Current().remoteConfig;
    if (!config) return;
    const FetchInfo info = config->Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            config->ActivateFetched();  // its result is not examined
            // Set after the activation call, so the main loop cannot start reading before
            // activation has been requested.
            fetchDone.store(true);
            engine::Log::Info("Call fetch done");
            break;
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                engine::Log::Info("Fetch throttled until " +
                                  DefaultDateTimeText(info.throttledEndTime));
            else if (info.lastFetchFailureReason == FetchFailureReason::Error)
                engine::Log::Info("Fetch failed for unknown reason");
            break;
        case LastFetchStatus::Pending:
            engine::Log::Info("Latest Fetch call still pending.");
            break;
    }
}

void ZKFA::Update() {
    if (fetchDone.load()) {
        // Cleared before GetData runs, so a fetch that finishes during the read sets the flag
        // again for the next frame. Several completions between two frames lead to a single read.
        fetchDone.store(false);
        GetData();
    }
}

// No remote-configuration key is defined yet, so nothing is read.
void ZKFA::GetData() {
    ++dataReads;
}

void ZKFA::OnTokenReceived(const std::string& token) {
    (void)token;  // never written anywhere
    engine::Log::Info("Received a messaging registration token");
}

void ZKFA::OnMessageReceived(const std::string& from) {
    engine::Log::Info("Received a new message from: " + from);
}

void ZKFA::LogGameEvent(const std::string& gameEvent) {
    LogAnalyticsEvent(gameEvent);
}

}  // namespace services
