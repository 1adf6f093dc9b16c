// Vertical scrolling of a ClipPanel's content by dragging, with momentum and
// a spring back at the ends. Put it on the same object as the ClipPanel; the
// content is every widget below that object.
//
// Scrolling by d moves the object's local position by (0, d) and the panel's
// clipOffset by (0, -d): the clip window stays where it is on screen while
// the content slides through it (see clip_panel.h). A screen can therefore
// jump to a place by setting both itself, and the scroll view carries on from
// there; when the content does not cover the window the spring pulls it back.
// Presses on buttons inside scroll the view too: once the finger has moved
// more than dragThreshold vertically the scroll view takes the gesture and
// the buttons are cancelled (no click). The mouse wheel and a touchpad's
// two-finger scroll move it too (the UI system routes them, see Wheel).
#pragma once

#include "engine/component.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class ClipPanel;

class ScrollView : public Component, public PointerHandler {
    CREASE_COMPONENT(ScrollView, Component)
  public:
    ScrollView() = default;
    ScrollView(const ScrollView& o);

    float dragThreshold = 12.0f;        // design units before the drag is taken
    float momentumDamping = 4.0f;       // per second: velocity falls by e^-k·t
    float springStiffness = 14.0f;      // per second: overscroll falls by e^-k·t
    float overscrollResistance = 0.5f;  // share of the drag applied beyond an end
    float wheelStep = 160.0f;           // design units per wheel notch

    ClipPanel* panel() const;
    float velocity() const { return velocity_; }
    bool isDragging() const { return dragging_; }
    // Moving by momentum or springing back.
    bool isMoving() const { return moving_; }

    void MoveBy(float dy);
    // The scroll that would bring the content back to the nearest valid
    // place (0 when it covers the clip window as it should).
    float Overscroll() const;
    // The content's bounds in the scroll view's local space.
    bool ContentBounds(Rect& out) const;
    // Ends any motion at once inside the bounds.
    void RestrictWithinBounds();
    // Mouse wheel or touchpad: notches > 0 (away from the player) show earlier
    // content; the content stays within its bounds.
    void Wheel(float notches);

    void Update() override;
    void OnDisable() override;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerCancel() override;
    bool WantsToClaimDrag(const PointerEvent& e) override;

  private:
    float velocity_ = 0;  // design units per second
    bool dragging_ = false;
    bool claimed_ = false;
    bool catchUp_ = false;
    bool moving_ = false;
    bool stoppedFling_ = false;
};

}  // namespace engine::ui
