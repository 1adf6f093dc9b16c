// The full-screen background picture behind every screen of the game scene,
// and the animated main-menu backdrop.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/texture.h"
#include "engine/ui/sprite_widget.h"

namespace crease {

using engine::Ref;

class BackgroundManager : public engine::Component {
    CREASE_COMPONENT(BackgroundManager, engine::Component, backGround, mainMenu)
  public:
    static BackgroundManager* instance;

    Ref<engine::ui::SpriteWidget> backGround;
    engine::Sprite selectMap;          // behind the level select
    engine::Sprite Ingame;             // during play and on the level-complete screen
    Ref<engine::GameObject> mainMenu;  // the animated backdrop

    void Awake() override;
    void OnDestroy() override;
    void SetBackGround(const engine::Sprite& sprite);
};

}  // namespace crease
