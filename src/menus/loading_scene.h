// The first scene: the first-run language, a 2-second wait, then the game
// scene loaded in the background behind a progress bar and a caption whose
// dots count up.
#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

namespace crease {

using engine::Ref;

inline constexpr const char* kGameSceneName = "GamePlayOldUI";

// How many dots the caption shows for a clock value (tenths of a second):
// the ceiling of (clock mod 4), 0 when the remainder is exactly 0.
int LoadingDots(float timerCount);
std::string LoadingCaption(const std::string& rowText, float timerCount);

class LoadingScene : public engine::Component {
    CREASE_COMPONENT(LoadingScene, engine::Component, label, progressSlider)
  public:
    static constexpr float kWaitSeconds = 2;

    Ref<engine::ui::Label> label;
    Ref<engine::ui::Slider> progressSlider;
    float timerCount = 0;

    void Awake() override;   // first-run language, then the load routine
    void Update() override;  // the caption
    // The load in progress, or none before the wait is over.
    const engine::AsyncOperation* load() const { return load_.get(); }

  private:
    static constexpr int kMaxDots = 4;
    engine::Routine LoadRoutine();
    std::string centredRow_;
    std::shared_ptr<engine::AsyncOperation> load_;
};

}  // namespace crease
