/*
 * Turns pointer events into press, release and click actions. A press sets the state, drags update
 * it, and up, cancel or disable ends it through EndPress, which runs the release actions. Drags
 * and releases without a press under way are ignored.
 */
#include "engine/ui/button.h"

#include "engine/object.h"
#include "engine/ui/widget.h"

namespace engine::ui {

// Press state is left out, so a copy made mid-press starts unpressed.
Button::Button(const Button& o)
    : Component(o),
      onClick(o.onClick),
      onPress(o.onPress),
      onRelease(o.onRelease),
      dragThreshold(o.dragThreshold),
      pressedScale(o.pressedScale),
      pressedDarken(o.pressedDarken) {}

void Button::Add(UIActions& list, Component* target, std::string operation) {
    list.push_back({Ref<Component>(target), std::move(operation)});
}

void Button::Click() {
    RunActions(onClick);
}

void Button::Activate() {
    RunActions(onPress);
    RunActions(onRelease);
    RunActions(onClick);
}

bool Button::InvokeByName(const std::string& name) {
    if (name == "Click") {
        Click();
        return true;
    }
    return false;
}

Widget* Button::hitArea() const {
    return gameObject().GetComponent<Widget>();
}

void Button::OnPointerDown(const PointerEvent&) {
    pressed_ = true;
    inside_ = true;
    dragged_ = false;
    RunActions(onPress);
}

void Button::OnPointerDrag(const PointerEvent& e) {
    if (!pressed_) return;
    // Stays set for the rest of the press: moving back does not restore the click.
    if (Vector2::Distance(e.design, e.pressDesign) > dragThreshold) dragged_ = true;
    const Widget* area = hitArea();
    inside_ = area && area->ContainsDesignPoint(e.design);
}

void Button::OnPointerUp(const PointerEvent& e) {
    if (!pressed_) return;
    const Widget* area = hitArea();
    const bool inside = area && area->ContainsDesignPoint(e.design);
    const bool click = inside && !dragged_;
    // Ending the press first makes onRelease run before onClick.
    EndPress();
    if (click) RunActions(onClick);
}

void Button::OnPointerCancel() {
    if (pressed_) EndPress();
}

void Button::OnDisable() {
    if (pressed_) EndPress();
}

void Button::EndPress() {
    // Cleared before the actions run, so one that disables the button does not cause a second
    // release.
    pressed_ = false;
    inside_ = false;
    RunActions(onRelease);
}

}  // namespace engine::ui
