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
#include "screens/loading_caption.h"

namespace crease {

using engine::Ref;

inline constexpr const char* kGameSceneName = "GamePlayOldUI";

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
    static constexpr int kMaxDots = kLoadingMaxDots;
    engine::Routine LoadRoutine();
    std::string centredRow_;
    std::shared_ptr<engine::AsyncOperation> load_;
};

}  // namespace crease
