// One of the two half-pictures of a level's answer: half 1 or half 2, with
// the flash that shows a tapped half on its part of the sheet.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/renderers.h"
#include "engine/tween.h"

namespace crease {

using engine::Ref;

class CheckTap;

class PartOfAnswer : public engine::Component {
    CREASE_COMPONENT(PartOfAnswer, engine::Component, spriteRender, tweenAlpha, checkTap,
                     boxCollider, flash)
  public:
    int order = 1;
    Ref<engine::SpriteRenderer> spriteRender;  // authored; no rule reads it
    Ref<engine::TweenAlpha> tweenAlpha;
    Ref<crease::CheckTap> checkTap;
    Ref<engine::Collider> boxCollider;  // authored; no rule reads it
    Ref<engine::MeshRenderer> flash;    // the half's part of the sheet, lit when tapped

    // How strongly and in which colour a tapped half lights up: it must show
    // on any picture, and more so with high contrast.
    static constexpr float kFlashAlpha = 0.45f;
    static constexpr float kFlashAlphaHighContrast = 0.65f;

    void Start() override;
    void PlayShowEffect();
    void PlayHideEffect();
    // The flash goes at once: the sheet cuts and folds itself now.
    void PutOutFlash();
};

}  // namespace crease
