// One of the two half-pictures of a level's answer: half 1 or half 2, with
// the faint flash that shows a tapped half.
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
                     boxCollider)
  public:
    int order = 1;
    Ref<engine::SpriteRenderer> spriteRender;  // authored; no rule reads it
    Ref<engine::TweenAlpha> tweenAlpha;
    Ref<crease::CheckTap> checkTap;
    Ref<engine::Collider> boxCollider;  // authored; no rule reads it

    void Start() override;
    void PlayShowEffect();
    void PlayHideEffect();
};

}  // namespace crease
