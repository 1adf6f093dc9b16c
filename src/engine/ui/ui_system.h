// The UI's part of the frame: pointer routing and drawing. engine::RunFrame
// (engine/ui/frame.h) calls HandleInput before the per-frame steps and Draw
// after the world's drawing, before the immediate-mode GUI pass.
//
// HandleInput applies the anchors, then routes the primary pointer. The
// topmost thing drawn gets a press first: a button of the immediate-mode GUI
// (drawn over everything), then an interactive widget (one with an enabled
// PointerHandler such as a Button or ScrollView on its object, or with
// blocksPointer set). A press taken so sets world.input.pointerOwner until
// its release, and Input's getters then report nothing, so game code reading
// the pointer (the sheet) never sees it; the device's state in
// world.input.pointer is left as it is. Presses that land on nothing are left
// alone. While a GUI overlay has captured the pointer, widgets hear nothing.
// The wheel scrolls the scroll view under the pointer. Then the keys move and
// press the keyboard focus (engine/ui/focus.h), which takes the keys it acts
// on from game code as a widget takes a press.
#pragma once

#include <vector>

#include "engine/draw_list.h"
#include "engine/ui/widget.h"
#include "engine/world.h"

namespace engine::ui {

class UIRoot;

void HandleInput(World& world);
void Draw(World& world, DrawList& out);

// Every active root, in drawing order.
std::vector<UIRoot*> ActiveRoots(const World& world);

// A widget as the drawing pass sees it, in drawing order.
struct VisitedWidget {
    Widget* widget = nullptr;
    WidgetDrawContext context;
};
void CollectWidgets(const UIRoot& root, std::vector<VisitedWidget>& out);
// The topmost interactive widget under a design point, or none.
Widget* HitTest(const UIRoot& root, Vector2 design);

}  // namespace engine::ui
