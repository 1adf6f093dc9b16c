// The slide of the settings and language panels: in from 1600 units above,
// out to 1600 units below, then hidden by name 0.2 s later.
#pragma once

#include "engine/component.h"
#include "engine/tween.h"

namespace crease {

inline constexpr float kPanelSlide = 1600;
inline constexpr float kPanelHideDelay = 0.2f;

inline void SlideIn(engine::TweenPosition& tween) {
    tween.from = {0, kPanelSlide, 0};
    tween.to = {0, 0, 0};
    tween.PlayForward();
    tween.ResetToBeginning();
}

inline void SlideOut(engine::TweenPosition& tween, engine::Component& screen) {
    tween.from = {0, -kPanelSlide, 0};
    tween.to = {0, 0, 0};
    tween.PlayReverse();
    tween.ResetToBeginning();
    screen.Invoke("Hide", kPanelHideDelay);
}

}  // namespace crease
