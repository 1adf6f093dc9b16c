// The full-screen background picture behind every screen of the game scene,
// and the animated main-menu backdrop.
#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/texture.h"
#include "engine/ui/sprite_widget.h"

namespace crease {

using engine::Ref;

// The backdrop's scale for a screen: wider than 9:16 grows it by 1.15,
// taller divides it by (aspect / 0.5625); z is kept.
engine::Vector3 BackdropScale(engine::Vector3 scale, int screenWidth, int screenHeight);

class BackgroundManager : public engine::Component {
    CREASE_COMPONENT(BackgroundManager, engine::Component, backGround, mainMenu)
  public:
    static BackgroundManager* instance;
    static constexpr float kIdleDelay = 5.333f;
    // The idle loop plays this many times, then the backdrop rests in its
    // still pose (nothing is drawn again) until the screen is touched or a
    // key pressed, which plays it once more.
    static constexpr int kIdleLoopsBeforeRest = 1;

    Ref<engine::ui::SpriteWidget> backGround;
    engine::Sprite selectMap;  // behind the level select
    engine::Sprite Ingame;     // during play and on the level-complete screen
    Ref<engine::skeleton::SkeletonAnimation> mainMenu;  // the animated backdrop

    void Awake() override;  // replaces an older manager, scales the backdrop
    void Update() override;  // lets the backdrop rest after its loop, wakes it when touched
    void OnDestroy() override;
    void SetBackGround(const engine::Sprite& sprite);
    void SetAnimMainMenu();
    // The backdrop plays its way out and the play picture is put up; a frame
    // later `then` runs (the main menu starts the level).
    void OutMenu(std::function<void()> then);

    bool backdropResting() const { return resting_; }

  private:
    engine::Routine OutMenuRoutine(std::function<void()> then);
    bool resting_ = false;
};

}  // namespace crease
