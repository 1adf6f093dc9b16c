// The root of a UI tree: maps the 1080 x 1920 design space onto the screen.
//
// On a screen wider than tall (Landscape()) the mapping stays the same, and
// the screens that have a landscape layout scale themselves up by
// LandscapeFrameScale() onto the turned frame, 1920 x 1080 (LandscapeFrame).
//
// Design space has its origin at the centre of the screen, x right and y up,
// like the world. The whole design rectangle always fits (one uniform scale,
// centred); on screens taller or wider than 9:16 more of the design plane is
// visible, and VisibleRect() tells how much, so screens anchor their widgets
// to its edges. The root object's own transform is not used: children are
// placed in design units directly.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class Widget;

class UIRoot : public Component {
    CREASE_COMPONENT(UIRoot, Component)
  public:
    static constexpr float kDesignWidth = 1080.0f;
    static constexpr float kDesignHeight = 1920.0f;
    // The design frame of landscape layouts: the portrait frame turned.
    static constexpr float kLandscapeWidth = 1920.0f;
    static constexpr float kLandscapeHeight = 1080.0f;

    UIRoot() = default;
    UIRoot(const UIRoot& o)
        : Component(o), sortOrder(o.sortOrder), drawBehindWorld(o.drawBehindWorld) {}

    // Roots draw in ascending order (creation order breaks ties); input goes
    // to the last drawn first.
    int sortOrder = 0;
    // For full-screen backgrounds: the root's widgets go into the world layer
    // behind every world object instead of over them.
    bool drawBehindWorld = false;

    float scale() const;  // screen pixels per design unit
    Rect VisibleRect() const;
    // The screen is wider than tall.
    bool Landscape() const;
    // Root design units per unit of the landscape frame (1 in portrait).
    float LandscapeFrameScale() const;
    Vector2 DesignToScreen(Vector2 design) const;
    Vector2 ScreenToDesign(Vector2 screen) const;
    // Applies the anchors of every widget below the root.
    void ApplyLayout();
    // The landscape frame's scale when `object` lies in a landscape frame on
    // a landscape screen, else 1 (text renders at the size it is shown).
    float FrameScaleOf(const GameObject& object) const;
    // Applies one widget's anchor in the frame its parent lays it out in.
    void LayOut(Widget& widget) const;

    PointerCapture& capture() { return capture_; }

  private:
    PointerCapture capture_;
};

}  // namespace engine::ui
