// The overlay that teaches the first level: cut, drag, release. Each frame it
// looks at the sheet and shows the step that fits.
#pragma once

#include "engine/tween.h"
#include "engine/ui/label.h"
#include "screens/game_ui.h"
#include "screens/key_cap.h"

namespace crease {

class InGameUI;
class Slice169;

class TutorialController : public GameUI {
    CREASE_COMPONENT(TutorialController, GameUI, InGameUI, tutPanel, Slice169, textTut, hand1,
                     hand2, arrow1, arrow2, hand3, netDut, keyCap1, keyCap2, keyCap3, tapHand1,
                     tapHand2)
  public:
    Ref<crease::InGameUI> InGameUI;
    Ref<engine::GameObject> tutPanel;
    Ref<crease::Slice169> Slice169;
    Ref<engine::ui::Label> textTut;
    Ref<engine::TweenPosition> hand1;
    Ref<engine::TweenPosition> hand2;
    Ref<engine::GameObject> arrow1;
    Ref<engine::GameObject> arrow2;
    Ref<engine::TweenScale> hand3;
    bool first = false;
    Ref<engine::TweenPosition> netDut;
    // Once the player uses the keyboard in the level, the key to press shows
    // beside the hand: the cut's hand (1), the drag's hand (2) and where
    // the part lets go (3).
    Ref<KeyCap> keyCap1, keyCap2, keyCap3;
    // In tap mode: a hand tapping on half 1 and one on half 2 of the answer.
    Ref<engine::GameObject> tapHand1, tapHand2;

    // The step shown in the last frame (0 before any): for the state dump.
    int shownStep = 0;

    // Where the dragged answer point stops the part.
    static constexpr float kStopDistance = 0.2f;

    void Show();
    void Hide() { GameUI::Hide(); }
    void Update() override;
    void PlayTut1();
    void PlayTut2();
    void PlayTut3();
    // Tap mode: tap one half (step 1), then the other (step 2); `tapped` is
    // the half already tapped (0: none).
    void PlayTapStep(int tapped);
    bool InvokeByName(const std::string& name) override;

    // The key shown beside the hand in the last frame (None without the keyboard).
    KeyHint shownKey = KeyHint::None;
    bool shownOnPad = false;  // the caps show the pad's buttons

  private:
    void SetStepText(const char* english, int row);
    void ShowKey(int step);
};

}  // namespace crease
