// Providers that do what a test tells them, for tests and scripted runs.
// Notifications still come from threads of their own, as the SDKs' do.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/providers.h"
#include "services/worker_threads.h"

namespace services {

class ScriptedAds : public AdsProvider {
  public:
    std::atomic<bool> loaded{false};  // whether a video is ready
    std::atomic<int> loadRequests{0};
    std::atomic<int> shows{0};
    bool consent = false;
    int mediationStarts = 0;
    std::string lastAdUnitId;

    void Initialize(std::function<void(const std::map<std::string, std::string>&)> done) override;
    void SetMediationConsent(bool value) override { consent = value; }
    void InitializeMediation() override { ++mediationStarts; }
    void SetRewardHandler(std::function<void()> onRewarded) override;
    void SetCloseHandler(std::function<void()> onClosed) override;
    void LoadRewarded(const std::string& adUnitId) override;
    bool IsLoaded() const override { return loaded.load(); }
    void ShowRewarded() override;
    void Drain() override { threads_.JoinAll(); }

    // The viewer's actions, each reported from a new thread; they return
    // once the notifications have been delivered.
    void EarnRewardAndClose();
    void CloseEarly();
    void EarnRewardOnly();
    std::thread::id notifyingThread() const;

  private:
    void Notify(bool reward, bool close);
    mutable std::mutex mutex_;
    std::function<void()> onRewarded_, onClosed_;
    std::thread::id notifyingThread_;
    WorkerThreads threads_;
};

class ScriptedServiceLibrary : public ServiceLibraryProvider {
  public:
    DependencyStatus status = DependencyStatus::Available;
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void Drain() override { threads_.JoinAll(); }

    // While held, a check is not answered until Release(): a test chooses the
    // frame after which the answer (and what it starts) arrives.
    void Hold();
    void Release();

  private:
    std::mutex mutex_;
    bool held_ = false;
    std::vector<std::function<void()>> waiting_;
    WorkerThreads threads_;
};

// Each fetch ends with the task state and fetch information set here.
class ScriptedRemoteConfig : public RemoteConfigProvider {
  public:
    TaskState taskState = TaskState::Completed;
    FetchInfo outcome{LastFetchStatus::Success, FetchFailureReason::Invalid, {}};
    std::atomic<int> fetches{0};
    std::atomic<int> activations{0};
    std::atomic<long long> lastCacheExpiration{-1};

    ~ScriptedRemoteConfig() override { threads_.JoinAll(); }
    void Fetch(std::chrono::seconds cacheExpiration,
               std::function<void(TaskState)> continuation) override;
    FetchInfo Info() const override;
    bool ActivateFetched() override {
        ++activations;
        return true;
    }
    void Drain() override { threads_.JoinAll(); }

  private:
    mutable std::mutex mutex_;
    FetchInfo info_;
    WorkerThreads threads_;
};

class ScriptedMessaging : public MessagingProvider {
  public:
    void Subscribe(std::function<void(const std::string&)> onToken,
                   std::function<void(const std::string&)> onMessage) override;
    void Unsubscribe() override;
    bool subscribed() const;
    // Deliver from another thread; return once delivered.
    void DeliverToken(const std::string& token);
    void DeliverMessage(const std::string& from);

  private:
    mutable std::mutex mutex_;
    std::function<void(const std::string&)> onToken_, onMessage_;
};

class RecordingShare : public ShareProvider {
  public:
    struct Request {
        std::string file, subject, text;
    };
    std::vector<Request> requests;
    void Share(const std::string& file, const std::string& subject,
               const std::string& text) override {
        requests.push_back({file, subject, text});
    }
};

class ScriptedSocial : public SocialProvider {
  public:
    bool initialized = false;
    bool initSucceeds = true;
    int activations = 0;
    std::function<void(bool)> hideGameHandler;
    std::function<void()> initCompleteHandler;

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
    void ActivateApp() override { ++activations; }
};

}  // namespace services
