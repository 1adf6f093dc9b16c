// The offer of a special level over the level-complete screen: play it with
// a rewarded video, or skip it.
#pragma once

#include "engine/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite_widget.h"
#include "screens/game_ui.h"
#include "screens/level_select.h"
#include "screens/video_look.h"

namespace crease {

class Game;
class InGameUI;
class LevelComplete;

class SpecialLevelUI : public GameUI {
    CREASE_COMPONENT(SpecialLevelUI, GameUI, textOfSpecialLevel, textOfPlay, textOfNoThanks,
                     InGameUI, LevelComplete, SelectMapUI, specialImageMap, tweenPosition, playLook)
  public:
    Ref<engine::ui::Label> textOfSpecialLevel;
    Ref<engine::ui::Label> textOfPlay;
    Ref<engine::ui::Label> textOfNoThanks;
    Ref<crease::InGameUI> InGameUI;
    Ref<crease::LevelComplete> LevelComplete;
    Ref<crease::LevelSelect> SelectMapUI;
    Ref<engine::ui::SpriteWidget> specialImageMap;
    Ref<engine::TweenPosition> tweenPosition;
    // Play's look: its video mark is shown while Play asks for a video.
    Ref<VideoLook> playLook;

    void Show();
    void ClickPlay();
    void ClickNoThanks();
    bool InvokeByName(const std::string& name) override;

  private:
    // The video for `offered` was watched to the end.
    void VideoWatched(int offered);
    // Leaves the offer and the level-complete screen for `level`.
    void StartLevel(int level);
    // The offer answers one press per opening, whatever the input: a second
    // one during the slide-out would run the button again.
    bool answered_ = false;
};

}  // namespace crease
