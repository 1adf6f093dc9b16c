// One level tile: the level's picture or a lock, a completed mark and the
// level's display number.
#pragma once

#include <string>

#include "engine/ui/label.h"
#include "engine/ui/sprite_widget.h"
#include "screens/game_ui.h"

namespace crease {

class SelectMapUI;

class SelectMapFrameUI : public engine::Component {
    CREASE_COMPONENT(SelectMapFrameUI, engine::Component, SelectMapUI, mapImage, lockedImage, index,
                     isCom, videoBadge)
  public:
    Ref<crease::SelectMapUI> SelectMapUI;
    Ref<engine::ui::SpriteWidget> mapImage;
    Ref<engine::ui::SpriteWidget> lockedImage;
    Ref<engine::ui::Label> index;
    Ref<engine::ui::SpriteWidget> isCom;
    Ref<engine::GameObject> videoBadge;  // shown while the tile asks for a video
    int indexOfMap = 1;
    bool isSpecialLevel = false;
    bool isUnlock = false;
    bool isCompleted = false;

    void UpdateStateOfMap();
    // Shows the tile's picture once its file has arrived (the browser may
    // still be fetching it when the tile first shows).
    void Update() override;
    void OnSelectThis();
    void OnPressThis();
    void ShakeLock();
    bool InvokeByName(const std::string& name) override;

    static constexpr float kLockShake = 18;  // design units
    engine::Vector3 lockRest;                // where the lock rests

  private:
    bool pictureAwaited_ = false;
};

}  // namespace crease
