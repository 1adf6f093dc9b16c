// One level tile: the level's picture or a lock, a completed mark and the
// level's display number.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/label.h"
#include "engine/ui/sprite_widget.h"
#include "screens/game_ui.h"

namespace crease {

class SelectMapUI;

class SelectMapFrameUI : public engine::Component {
    CREASE_COMPONENT(SelectMapFrameUI, engine::Component, SelectMapUI, mapImage, lockedImage, index,
                     isCom, videoBadge, deleteButton)
  public:
    Ref<crease::SelectMapUI> SelectMapUI;
    Ref<engine::ui::SpriteWidget> mapImage;
    Ref<engine::ui::SpriteWidget> lockedImage;
    Ref<engine::ui::Label> index;
    Ref<engine::ui::SpriteWidget> isCom;
    Ref<engine::GameObject> videoBadge;  // shown while the tile asks for a video
    Ref<engine::GameObject> deleteButton;  // a kept puzzle's tile only
    int indexOfMap = 1;
    bool isSpecialLevel = false;
    bool isUnlock = false;
    bool isCompleted = false;
    // A tile of the player's own puzzles: the kept puzzle's id (0: a pack
    // level), its number in the chapter, and whether delete was pressed once.
    int keptId = 0;
    int keptNumber = 0;
    bool deleteArmed = false;

    void UpdateStateOfMap();
    // Shows the tile's picture once its file has arrived (the browser may
    // still be fetching it when the tile first shows).
    void Update() override;
    void OnSelectThis();
    void OnPressThis();
    void ShakeLock();
    // A kept puzzle's delete button: the first press asks ("Delete" on the
    // tile), the second deletes it.
    void OnDeleteThis();
    bool InvokeByName(const std::string& name) override;

    static constexpr float kLockShake = 18;  // design units
    engine::Vector3 lockRest;                // where the lock rests

  private:
    bool pictureAwaited_ = false;
    std::uint64_t deletePressFrame_ = ~std::uint64_t{0};
};

}  // namespace crease
