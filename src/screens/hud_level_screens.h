// The controller's turns of play as the in-level screens show them: the HUD,
// its level-complete screen and the tutorial overlay.
#pragma once

#include "engine/ref.h"
#include "rules/level_screens.h"

namespace crease {

class InGameUI;
class TutorialController;

class HudLevelScreens final : public LevelScreens {
  public:
    HudLevelScreens(InGameUI* hud, TutorialController* tutorial);

    void LevelStarting(int n) override;
    void TutorialStarted(Slice169& sheet) override;
    void HintWanted() override;
    void TutorialFinished() override;
    void LevelCompleted() override;
    void LevelLeft() override;
    void PicturesAwaited(bool waiting) override;

  private:
    engine::Ref<InGameUI> hud_;
    engine::Ref<TutorialController> tutorial_;
};

}  // namespace crease
