// The level-complete screen: slides in, reveals the finished picture with a
// fade from black and fireworks, shows the progress count; next and close.
#pragma once

#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/particle_effect.h"
#include "engine/ui/sprite_widget.h"
#include "screens/game_ui.h"
#include "screens/level_select.h"

namespace crease {

class Game;
class InGameUI;
class SpecialLevelUI;

class LevelComplete : public GameUI {
    CREASE_COMPONENT(LevelComplete, GameUI, textOfLevelComplete, textOfNext, InGameUI, SelectMapUI,
                     SpecialLevelUI, CompletedMapCount, slideTween, blackImage, blackImage_2DSprite,
                     imageNextLevel, spriteBlackAnswer, spriteNextLevel, btnNext, phaoHoa, completedCheck,
                     btnShare, textOfShare, textOfShared, textOfSharedPath)
  public:
    Ref<engine::ui::Label> textOfLevelComplete;
    Ref<engine::ui::Label> textOfNext;
    Ref<crease::InGameUI> InGameUI;
    Ref<crease::LevelSelect> SelectMapUI;
    Ref<crease::SpecialLevelUI> SpecialLevelUI;
    Ref<engine::ui::Label> CompletedMapCount;
    Ref<engine::TweenPosition> slideTween;
    Ref<engine::ui::SpriteWidget> blackImage;  // carries the colour tween of the reveal
    Ref<engine::ui::SpriteWidget> blackImage_2DSprite;
    Ref<engine::ui::SpriteWidget> imageNextLevel, spriteBlackAnswer, spriteNextLevel, btnNext;
    Ref<engine::ui::ParticleEffect> phaoHoa;
    // The pack's count of levels won; a made puzzle shows its share button
    // there instead, then the line saying where it was saved.
    Ref<engine::ui::Label> completedCheck;
    Ref<engine::ui::SpriteWidget> btnShare;
    Ref<engine::ui::Label> textOfShare;
    Ref<engine::ui::Label> textOfShared;      // what Share did
    Ref<engine::ui::Label> textOfSharedPath;  // where the file went

    static constexpr float kSlideDistance = 2000.0f;
    static constexpr float kFireworksDelay = 0.2f;
    static constexpr float kHideDelay = 0.3f;

    void Show();
    void Hide();
    void ClickNext();
    void ClickClose();
    void ClickShare();
    void PlayPhaoHoa();
    engine::Routine OnHide();
    bool InvokeByName(const std::string& name) override;

  private:
    void SlideOut();
    // The screen answers one press per opening, whatever the input: a second
    // one during the slide-out would run the button again.
    bool TakeAnswer();
    engine::Routine HideUnderTheOffer();
    void ShowShareRow(bool shareable);
    void GoToLevelSelect(Game& game);
    bool answered_ = false;
    bool shared_ = false;
};

// Plays a position tween from `from` to `to` from its beginning.
void Slide(engine::TweenPosition* tween, engine::Vector3 from, engine::Vector3 to);

}  // namespace crease
