// The UI's part of the frame: pointer routing and drawing.
//
// The app's frame loop calls, in this order:
//   1. backend.PollEvents(world.input)       read input
//   2. world.BeginFrame(dt)
//   3. ui::HandleInput(world)                 before the per-frame steps
//   4. world.RunUpdateSteps()
//   5. DrawWorld(world, camera, list)         the world first
//      ui::Draw(world, list)                  then every UI root
//      world.RunGUI()                         then the immediate-mode GUI
//      list.Sort(); backend.Render(list)
//   6. world.EndFrame()
// StepWorld() runs exactly that for headless runs and tests.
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
// The wheel scrolls the scroll view under the pointer.
#pragma once

#include <vector>

#include "engine/draw_list.h"
#include "engine/ui/widget.h"
#include "engine/world.h"

namespace engine::ui {

class UIRoot;

void HandleInput(World& world);
void Draw(World& world, DrawList& out);
// One whole frame as above; with a list, it is cleared and filled (world
// through the main camera if there is one, then the UI) and sorted.
void StepWorld(World& world, float dt, DrawList* out = nullptr);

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
