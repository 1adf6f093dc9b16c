/*
 * Plays the service SDKs from settings and calls made by a test. Handlers are stored or captured
 * first and then called, on a new thread for everything except the social start, which answers on
 * the caller's thread. Ads and messaging join that thread before returning, while the dependency
 * check and the configuration fetch leave theirs running in threads_ until Drain or destruction.
 * Handlers run with no provider mutex held, so they may call back into the provider.
 */
#include "services/scripted_providers.h"

namespace services {

// --- ads ---------------------------------------------------------------------

void ScriptedAds::Initialize(std::function<void(const std::map<std::string, std::string>&)> done) {
    // Completes on an SDK thread; the call returns after it.
    std::thread t([done = std::move(done)] {
        if (done) done({{"scripted", "ready"}});
    });
    t.join();
}

void ScriptedAds::SetRewardHandler(std::function<void()> onRewarded) {
    std::lock_guard lock(mutex_);
    onRewarded_ = std::move(onRewarded);
}

void ScriptedAds::SetCloseHandler(std::function<void()> onClosed) {
    std::lock_guard lock(mutex_);
    onClosed_ = std::move(onClosed);
}

void ScriptedAds::LoadRewarded(const std::string& adUnitId) {
    ++loadRequests;
    std::lock_guard lock(mutex_);
    lastAdUnitId = adUnitId;
}

void ScriptedAds::ShowRewarded() {
    ++shows;
}

void ScriptedAds::Notify(bool reward, bool close) {
    std::function<void()> rewarded, closed;
    {
        // The handlers are copied so that the lock ends here. The new thread takes the same mutex,
        // so holding it through the join below would deadlock.
        std::lock_guard lock(mutex_);
        rewarded = onRewarded_;
        closed = onClosed_;
    }
    std::thread t([this, reward, close, rewarded, closed] {
        {
            std::lock_guard lock(mutex_);
            notifyingThread_ = std::this_thread::get_id();
        }
        // The reward is reported before the close. ZKAD acts on the close flag and then looks at
        // the reward flag, so the opposite order could count an earned reward as a failure.
        if (reward && rewarded) rewarded();
        if (close && closed) closed();
    });
    t.join();
}

void ScriptedAds::EarnRewardAndClose() {
    Notify(true, true);
}
void ScriptedAds::CloseEarly() {
    Notify(false, true);
}
// Sends no close, so a listener such as ZKAD, which waits for the close, does not report an
// outcome yet.
void ScriptedAds::EarnRewardOnly() {
    Notify(true, false);
}

std::thread::id ScriptedAds::notifyingThread() const {
    std::lock_guard lock(mutex_);
    return notifyingThread_;
}

// --- dependency check --------------------------------------------------------

void ScriptedServiceLibrary::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // The status is taken at the time of the call: changing it while the check is held does not
    // alter the waiting answer.
    const DependencyStatus result = status;
    auto answer = [done = std::move(done), result] {
        if (done) done(result);
    };
    std::lock_guard lock(mutex_);
    if (held_)
        waiting_.push_back(std::move(answer));
    else
        threads_.Start(std::move(answer));
}

void ScriptedServiceLibrary::Hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
}

void ScriptedServiceLibrary::Release() {
    std::lock_guard lock(mutex_);
    held_ = false;
    // Each answer gets its own thread, so answers held together may arrive in any order.
    for (auto& answer : waiting_) threads_.Start(std::move(answer));
    waiting_.clear();
}

// --- remote configuration ----------------------------------------------------

void ScriptedRemoteConfig::Fetch(std::chrono::seconds cacheExpiration,
                                 std::function<void(TaskState)> continuation) {
    ++fetches;
    lastCacheExpiration.store(cacheExpiration.count());
    // Both results are copied on the caller's thread, so a test can set up the next fetch while
    // this one is still running.
    const TaskState state = taskState;
    const FetchInfo result = outcome;
    threads_.Start([this, state, result, continuation = std::move(continuation)] {
        {
            // Stored before the continuation runs, so that Info() called from it sees this fetch.
            // The inner scope frees the mutex, which Info() takes too.
            std::lock_guard lock(mutex_);
            info_ = result;
        }
        if (continuation) continuation(state);
    });
}

FetchInfo ScriptedRemoteConfig::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

// --- messaging ---------------------------------------------------------------

void ScriptedMessaging::Subscribe(std::function<void(const std::string&)> onToken,
                                  std::function<void(const std::string&)> onMessage) {
    std::lock_guard lock(mutex_);
    onToken_ = std::move(onToken);
    onMessage_ = std::move(onMessage);
}

void ScriptedMessaging::Unsubscribe() {
    std::lock_guard lock(mutex_);
    onToken_ = nullptr;
    onMessage_ = nullptr;
}

bool ScriptedMessaging::subscribed() const {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(onToken_) && static_cast<bool>(onMessage_);
}

void ScriptedMessaging::DeliverToken(const std::string& token) {
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard lock(mutex_);
        // After Unsubscribe the copy is empty, and the delivery runs its thread without calling
        // anything.
        handler = onToken_;
    }
    std::thread t([handler, token] {
        if (handler) handler(token);
    });
    t.join();
}

void ScriptedMessaging::DeliverMessage(const std::string& from) {
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard lock(mutex_);
        handler = onMessage_;
    }
    std::thread t([handler, from] {
        if (handler) handler(from);
    });
    t.join();
}

// --- social ------------------------------------------------------------------

void ScriptedSocial::Init(std::function<void()> onInitComplete,
                          std::function<void(bool)> onHideGame) {
    // Set before the callback, so that IsInitialized() called from it already gives the outcome.
    // The callback runs even when initSucceeds is false.
    initialized = initSucceeds;
    initCompleteHandler = onInitComplete;
    hideGameHandler = std::move(onHideGame);
    if (onInitComplete) onInitComplete();
}

}  // namespace services
