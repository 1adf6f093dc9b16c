// How widgets hear the primary pointer. The UI system finds the topmost
// widget under a press and sends the press to every enabled PointerHandler on
// that widget's object and its ancestors (innermost first): a button inside a
// scroll view hears it, and so does the scroll view. Once one of them claims
// the drag (the scroll view, when the finger has moved far enough), the others
// are cancelled and only the claimer hears the rest of the gesture.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine::ui {

class UIRoot;

struct PointerEvent {
    Vector2 design;       // pointer now, design units
    Vector2 pressDesign;  // where the press landed
    Vector2 delta;        // since the previous event of this gesture
    float deltaTime = 0;  // unscaled frame time
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    // Every frame the pointer stays held after the press (and once more on the
    // release frame, with the final position), unless another handler claimed.
    virtual void OnPointerDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Another handler took the gesture; no up will follow.
    virtual void OnPointerCancel() {}
    // Asked before each drag while nobody has claimed the gesture.
    virtual bool WantsToClaimDrag(const PointerEvent&) { return false; }
};

// The gesture a root is holding; empty when the pointer is free.
struct PointerCapture {
    bool active = false;
    std::vector<Ref<Component>> handlers;  // innermost first
    Ref<Component> claimer;
    Vector2 pressDesign, lastDesign;
};

}  // namespace engine::ui
