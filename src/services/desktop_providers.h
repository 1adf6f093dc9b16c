// The desktop's stand-ins for the service SDKs that a phone build links.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "services/providers.h"
#include "services/worker_threads.h"

namespace services {

// Appends each event as one JSON line with its UTC time to
// `analytics.jsonl` in the data directory.
class LocalAnalytics : public AnalyticsProvider {
  public:
    LocalAnalytics(std::string dataDirectory, bool enabled);
    void LogEvent(const std::string& name) override;
    std::string filePath() const;

  private:
    std::string dataDirectory_;
    bool enabled_;
    bool refused_ = false;  // the file could not be written; said once
    std::mutex mutex_;
};

// Nothing to check or repair on a desktop: reports available from a worker.
class DesktopServiceLibrary : public ServiceLibraryProvider {
  public:
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void Drain() override;

  private:
    WorkerThreads threads_;
};

// "Fetches" `remote-config.json` from the data directory on a worker thread.
// A missing or malformed file is a failed fetch (reason error).
class FileRemoteConfig : public RemoteConfigProvider {
  public:
    explicit FileRemoteConfig(std::string dataDirectory);
    ~FileRemoteConfig() override;
    void Fetch(std::chrono::seconds cacheExpiration,
               std::function<void(TaskState)> continuation) override;
    FetchInfo Info() const override;
    bool ActivateFetched() override;
    void Drain() override;
    nlohmann::json activeValues() const;

  private:
    std::string dataDirectory_;
    mutable std::mutex mutex_;
    FetchInfo info_;
    struct Values;  // the fetched and the active values
    std::unique_ptr<Values> values_;
    bool hasFetched_ = false;
    WorkerThreads threads_;
};

// A desktop receives no push messages.
class NoMessaging : public MessagingProvider {
  public:
    void Subscribe(std::function<void(const std::string&)>,
                   std::function<void(const std::string&)>) override {}
    void Unsubscribe() override {}
};

// The closest thing to a share sheet on a Linux desktop: xdg-email with the
// picture attached, started on its own (the game never waits for it, the mail
// program outlives the game); without it, the picture's path goes to the log.
class XdgShareSheet : public ShareProvider {
  public:
    void Share(const std::string& file, const std::string& subject,
               const std::string& text) override;
};

// Starts `argv[0]` (a path) with the arguments, detached from the game.
// False when it could not be started. `argv` ends with a null pointer.
bool StartDetached(const std::vector<char*>& argv);

// The social SDK has nothing to start on a desktop. The app activation is the
// social SDK's own record, not a game event: it is counted and logged, and
// never reaches the analytics file.
class DesktopSocial : public SocialProvider {
  public:
    explicit DesktopSocial(std::string appId) : appId_(std::move(appId)) {}
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
    void ActivateApp() override;
    int activations() const { return activations_; }

  private:
    std::string appId_;
    bool initialized_ = false;
    int activations_ = 0;
};

// Finds a program on PATH; empty when there is none.
std::string FindOnPath(const std::string& program);

}  // namespace services
