// The desktop's rewarded video: a full-screen "house video" drawn by the
// game itself, a sponsor card that plays for five seconds with a countdown and
// a close button. Closing after the countdown earns the reward. Like a real
// ads SDK it reports the reward and the close from a thread of its own.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>

#include "engine/component.h"
#include "engine/gui.h"
#include "services/providers.h"
#include "services/worker_threads.h"

namespace services {

class HouseVideoAds : public AdsProvider {
  public:
    static constexpr float kPlaySeconds = 5.0f;
    static constexpr double kLoadSeconds = 0.3;  // on the engine's clock

    // `serveVideos` false: nothing is ever loaded (ads turned off).
    explicit HouseVideoAds(bool serveVideos = true) : serveVideos_(serveVideos) {}
    ~HouseVideoAds() override;

    void Initialize(std::function<void(const std::map<std::string, std::string>&)> done) override;
    void SetMediationConsent(bool consent) override { consent_ = consent; }
    void InitializeMediation() override {}
    void SetRewardHandler(std::function<void()> onRewarded) override;
    void SetCloseHandler(std::function<void()> onClosed) override;
    void LoadRewarded(const std::string& adUnitId) override;
    bool IsLoaded() const override;
    void ShowRewarded() override;
    void Drain() override { threads_.JoinAll(); }

    bool showing() const { return showing_.load(); }
    bool consent() const { return consent_; }

    // Called by the overlay when the player closes it.
    void Closed(bool earned);

  private:
    bool serveVideos_;
    bool consent_ = false;
    std::atomic<bool> showing_{false};
    mutable std::mutex mutex_;
    bool loadRequested_ = false;
    double readyAt_ = 0;  // engine clock seconds
    std::function<void()> onRewarded_;
    std::function<void()> onClosed_;
    WorkerThreads threads_;
};

// The overlay of one playing house video; it owns the pointer while up.
class HouseVideoOverlay : public engine::Component {
    CREASE_COMPONENT(HouseVideoOverlay, engine::Component)
  public:
    HouseVideoAds* ads = nullptr;
    float elapsed = 0.0f;  // real seconds since the video started
    bool closed = false;

    ~HouseVideoOverlay() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

    int SecondsLeft() const;
    // The close button, top right: an eighth of the screen's short side, so
    // that it is a fingertip (44 CSS pixels) on the narrowest phones (360
    // CSS pixels), whatever their density, and stands off the corner by
    // half its size.
    static engine::Rect CloseRect(int screenWidth, int screenHeight);

  private:
    void Close();
    void DrawSponsorCard(float w, float h);
    void DrawCountdown(float w, float h);
};

}  // namespace services
