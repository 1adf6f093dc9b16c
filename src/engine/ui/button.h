// A pressable widget behaviour. Put it on an object that has a Widget (the
// hit area, usually a SpriteWidget).
//
// - onPress runs when a press lands on the button; onRelease runs exactly once
//   for every onPress: on release, or when a scroll view takes the gesture.
// - onClick runs on release only when the pointer is still inside, the press
//   never moved more than dragThreshold design units from where it landed,
//   and no scroll view took the gesture.
// While pressed with the pointer inside, the button's subtree is drawn scaled
// by pressedScale about the object's origin and darkened by pressedDarken
// (set either to 1 to turn it off); the transform and colours are untouched,
// so tweens on the same object keep working.
#pragma once

#include "engine/component.h"
#include "engine/ui/action.h"
#include "engine/ui/pointer.h"

namespace engine::ui {

class Widget;

class Button : public Component, public PointerHandler {
    CREASE_COMPONENT(Button, Component, onClick, onPress, onRelease)
  public:
    Button() = default;
    Button(const Button& o);

    UIActions onClick, onPress, onRelease;
    float dragThreshold = 16.0f;
    float pressedScale = 0.94f;
    float pressedDarken = 0.85f;

    // Adds one action to a list (a shorthand for wiring screens).
    static void Add(UIActions& list, Component* target, std::string operation);

    bool isPressed() const { return pressed_; }
    bool showsPressedLook() const { return pressed_ && inside_; }
    // Runs onClick as a click would (keyboard shortcuts).
    void Click();
    // Runs what a whole tap runs: onPress, onRelease, then onClick (the
    // focused button on Enter or Space).
    void Activate();
    bool InvokeByName(const std::string& name) override;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerCancel() override;
    void OnDisable() override;

  private:
    Widget* hitArea() const;
    void EndPress();

    bool pressed_ = false;
    bool inside_ = false;
    bool dragged_ = false;
};

}  // namespace engine::ui
