// Starts the social SDK and records the app activation; stops game time
// while the SDK's own view covers the game.
#pragma once

#include <atomic>
#include <thread>

#include "engine/component.h"

namespace services {

class ZKFB : public engine::Component {
    CREASE_COMPONENT(ZKFB, engine::Component)
  public:
    ZKFB() = default;
    ZKFB(const ZKFB& o) : engine::Component(o) {}

    void Awake() override;
    void Start() override;  // when it first becomes active: the SDK start
    void Update() override;

    void OnInitComplete();
    void OnHideUnity(bool isGameShown);

  private:
    std::thread::id mainThread_;
    // A handler call from another thread waits here for the main loop:
    // -1 nothing, 0 hidden, 1 shown.
    std::atomic<int> pendingShown_{-1};
    std::atomic<bool> pendingInitComplete_{false};
    void ApplyShown(bool isGameShown);
};

}  // namespace services
