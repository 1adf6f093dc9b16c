// The immediate-mode GUI: buttons and plain shapes drawn during the GUI pass
// (Component::OnGUI), in screen pixels (origin top left, y down).
//
// Everything drawn goes into a GUI-layer list that the frame loop collects
// after the pass with GUI::TakeDrawCommands() and appends to the frame's
// DrawList. Commands left from an earlier frame are dropped when a new frame
// draws its first GUI element, so an uncollected list never grows.
#pragma once

#include <vector>

#include "engine/draw_list.h"
#include "engine/math.h"
#include "engine/texture.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

// The look of one widget state; no background draws a plain colour.
struct GUIStyleState {
    TexturePtr background;
    Color color{0.82f, 0.80f, 0.76f, 1.0f};
};

struct GUIStyle {
    GUIStyleState normal;
    GUIStyleState hover;
    GUIStyleState active;  // pressed
};

// The shared styles: changing the skin's button changes every later button.
struct GUISkin {
    GUIStyle button;
};

namespace GUI {

GUISkin& skin();

// A button drawn with the skin's button style. True once, on the frame the
// pointer is released inside the rectangle after a press that began inside it.
// A button is known by its rectangle and sees only the frames in which it is
// drawn.
bool Button(const Rect& rect);
bool Button(const Rect& rect, const GUIStyle& style);
// A button whose three states all use `background` (none: a plain colour).
bool Button(const Rect& rect, const TexturePtr& background);

void DrawRect(const Rect& rect, Color color);
void DrawTexture(const Rect& rect, const TexturePtr& texture, Color tint = Color::White());
// Any convex quadrilateral, corners in order.
void DrawQuad(const Vector2 (&corners)[4], Color color);

// The commands of the latest GUI pass not yet taken (the frame loop takes
// them after World::RunGUI and appends them to the frame's DrawList).
std::vector<DrawCommand> TakeDrawCommands();

// While captured (a full-screen overlay owns the pointer and the keys),
// Input's getters report no press, hold, release or key to game code, the
// widgets hear nothing, and only buttons drawn inside an OverlayScope respond.
void SetPointerCapture(bool captured);
bool PointerCaptured();

// Whether a button drawn in the latest GUI pass lies under a screen point.
// The GUI draws over every widget, so the UI pass leaves such a press to it.
bool ButtonAt(Vector2 screenPoint);

// The buttons drawn inside an OverlayScope in the latest GUI pass (the one
// an overlay has holds the keyboard focus).
std::vector<Rect> OverlayButtons();

// Marks the buttons of the overlay that holds the capture.
class OverlayScope {
  public:
    OverlayScope();
    ~OverlayScope();
    OverlayScope(const OverlayScope&) = delete;
    OverlayScope& operator=(const OverlayScope&) = delete;
};

// Forgets the skin, the pressed button and the pending commands (tests).
void Reset();

}  // namespace GUI
}  // namespace engine
