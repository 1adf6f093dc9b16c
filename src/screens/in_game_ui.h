// The in-level HUD: level number, hint button with its video badge, replay
// and back buttons, and the timed picture hint.
#pragma once

#include <string>

#include "engine/ui/label.h"
#include "engine/ui/sprite_widget.h"
#include "screens/game_ui.h"
#include "screens/level_select.h"

namespace crease {

class BackgroundImageUI;
class LevelComplete;

class InGameUI : public GameUI {
    CREASE_COMPONENT(InGameUI, GameUI, SelectStageUI, BackgroundImageUI, LevelComplete,
                     currentLevelPanel, currentLevel, textOfKeyWord, Btn_WatchAds, Sprite_Ads,
                     Sprite_HandPointWatchAds, Btn_Replay, Sprite_HandPointReplay, Hint_BlackImage,
                     Hint_BlackImage_2Dsprite, picturesCaption)
  public:
    Ref<crease::LevelSelect> SelectStageUI;
    Ref<crease::BackgroundImageUI> BackgroundImageUI;
    Ref<crease::LevelComplete> LevelComplete;
    Ref<engine::ui::SpriteWidget> currentLevelPanel;
    Ref<engine::ui::Label> currentLevel;
    Ref<engine::ui::Label> textOfKeyWord;
    Ref<engine::GameObject> Btn_WatchAds;
    Ref<engine::GameObject> Sprite_Ads;
    Ref<engine::GameObject> Sprite_HandPointWatchAds;
    Ref<engine::GameObject> Btn_Replay;
    Ref<engine::GameObject> Sprite_HandPointReplay;
    Ref<engine::ui::SpriteWidget> Hint_BlackImage;
    Ref<engine::ui::SpriteWidget> Hint_BlackImage_2Dsprite;
    // "Loading ..." over the empty sheet while the level waits for its pictures.
    Ref<engine::ui::Label> picturesCaption;
    float sinceLoadGame = 0;
    bool isShowBlackImage = false;

    void Update() override;  // the timed picture hint
    void Show();
    void Hide();
    void ShowHint_BlackImage(bool b);
    void ShowPicturesAwaited(bool waiting);
    void WatchAds();
    void BackToSelectMap();
    void Replay();
    void LoadMap();
    void LevelCompleted();
    // The level label's text (the tutorial empties it).
    void SetLevelText(const std::string& text);
    bool InvokeByName(const std::string& name) override;

    // Seconds after which levels 2 to 5 show their finished picture; 0: never.
    static float PictureHintDelay(int level);

  private:
    // The hint video for `level` was watched to the end.
    void HintPaid(int level);
    void HintActions();
    static bool IgnoredWhileWon();
};

}  // namespace crease
