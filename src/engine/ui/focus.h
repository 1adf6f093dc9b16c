// Keyboard and gamepad focus: which button Enter or Space would press.
//
// A screen puts a FocusScope on its panel. The scope that is drawn on top
// (the last one in drawing order of the last root that has one) owns the
// focus; the others wait, each remembering its button. The UI pass
// (RouteFocusKeys, called by HandleInput) reads this frame's keys:
//   - arrows move the focus to the nearest button that way on screen;
//   - Tab and Shift+Tab walk the scope's order, round and round;
//   - Enter and Space activate the focused button exactly as a tap does
//     (onPress, onRelease, onClick);
// and takes every key it acted on (Input::TakeKey), so game code reading
// Input::GetKeyDown sees only keys the focus left alone. Esc is never taken:
// screens back out on it themselves.
//
// A scope marked `optional` may rest on no button at all: then the game
// behind it owns the keys (in a level, the sheet) and only Tab or Shift+Tab
// is taken, moving onto the first or last button; Tab past the last button
// (Shift+Tab past the first) returns to nothing. A press of the pointer puts
// an optional scope back on nothing.
//
// The ring (two outlines in the shape of the button) is drawn by ui::Draw
// right after the focused button's own widget while Input::focusVisible is set: a key or
// pad button shows it, a move of the pointer hides it. A focused button
// inside a scroll view is scrolled into its window.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/draw_list.h"
#include "engine/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"

namespace engine {
class World;
}

namespace engine::ui {

class FocusScope : public Component {
    CREASE_COMPONENT(FocusScope, Component, order, initial, focused_)
  public:
    // The Tab order; when empty, every button below the scope's object in
    // drawing order. Arrows ignore it and go by position.
    std::vector<Ref<Button>> order;
    // Where the focus goes when the scope opens (none: the first button; for
    // an optional scope, nothing).
    Ref<Button> initial;
    bool optional = false;

    // The buttons that can hold the focus now, in Tab order.
    std::vector<Button*> Buttons() const;
    // The focused button, if it can still hold the focus.
    Button* focused() const;
    void Focus(Button* button);
    // Back to `initial` (a screen that reopens calls this after choosing it).
    void Reset();

    void OnEnable() override;

  private:
    Ref<Button> focused_;
};

// The scope that owns the focus now, or none.
FocusScope* TopFocusScope(const World& world);

// The focus part of the UI pass (see above).
void RouteFocusKeys(World& world);

// The widget the ring is drawn around now (the focused button's hit area),
// or none while the ring is hidden.
const Widget* FocusRingTarget(const World& world);
// Draws the ring around `widget`; ui::Draw calls it right after the widget
// itself (over its shadow, under its icon and caption, which lie inside).
void DrawFocusRing(const Widget& widget, const WidgetDrawContext& ctx, DrawList& out);

// Where the ring is drawn, in design space, around a button's hit area.
Rect FocusRingRect(const Widget& hitArea);

}  // namespace engine::ui
