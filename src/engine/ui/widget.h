// The base of every UI element: a rectangle in design units around the
// object's origin, with a colour, a depth among its siblings and optional
// anchors to the edges of the visible design area.
#pragma once

#include "engine/component.h"
#include "engine/draw_list.h"
#include "engine/math.h"
#include "engine/matrix.h"
#include "engine/renderers.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class UIRoot;

// Anchoring on one axis. Left/Right/Bottom/Top put that edge of the widget at
// the same edge of the visible design area plus the offset; Centre/Middle put
// the pivot at the area's centre plus the offset; Stretch sets the widget's
// size to the area's extent minus the offset at both ends, and centres it.
enum class AnchorX { None, Left, Centre, Right, Stretch };
enum class AnchorY { None, Bottom, Middle, Top, Stretch };

// Anchors write the widget's local position (and size for Stretch) on the
// anchored axes, treating the parent's frame as the design frame: screens keep
// their panel at the origin while open, so a sliding panel carries its anchored
// children along. Animate a parent, not an anchored widget itself.
struct Anchor {
    AnchorX x = AnchorX::None;
    AnchorY y = AnchorY::None;
    Vector2 offset;
    bool any() const { return x != AnchorX::None || y != AnchorY::None; }
};

// Where a widget goes on a screen wider than tall (UIRoot::Landscape), when
// that differs from its portrait place. A widget with one owns its object's
// scale: portrait gives it back scale 1 and the portrait size.
struct LandscapePlacement {
    bool set = false;
    Anchor anchor;    // replaces `anchor` in landscape
    Vector2 size;     // replaces `size` in landscape when not zero
    float scale = 1;  // the object's scale in landscape
};

// What a widget needs to draw itself.
struct WidgetDrawContext {
    const UIRoot* root = nullptr;
    Matrix4 matrix;               // widget's local space -> design space
    Color tint = Color::White();  // inherited: rgb from the pressed look, a from ancestors
    bool clipped = false;
    Rect clip;  // design space
    DrawLayer layer = DrawLayer::UI;
    float depth = 0;  // for roots drawn behind the world
};

class Widget : public Component, public ColorTarget {
    CREASE_COMPONENT(Widget, Component)
  public:
    Vector2 size{100, 100};
    // The point of the rectangle at the object's origin: (0, 0) bottom left,
    // (0.5, 0.5) centre, (1, 1) top right.
    Vector2 pivot{0.5f, 0.5f};
    // Tint; its alpha also multiplies the alpha of every widget below this one.
    Color color = Color::White();
    // Among siblings, a larger depth draws later (on top) and is hit first;
    // equal depths keep the order of the object tree.
    int depth = 0;
    Anchor anchor;
    LandscapePlacement landscape;
    // Catches presses even without a button (panels that must shield the
    // sheet behind them).
    bool blocksPointer = false;

    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // The rectangle in the object's local space.
    virtual Rect LocalRect() const;
    // The part of the local space the widget may paint (shadows reach out of
    // the rectangle); used to skip widgets outside a clipping panel.
    virtual Rect PaintRect() const { return LocalRect(); }
    virtual void DrawWidget(const WidgetDrawContext&, DrawList&) const {}

    // The root this widget is drawn by, or none.
    UIRoot* root() const;
    // Local space -> design space (the root object's own transform is not
    // part of it).
    Matrix4 DesignMatrix() const;
    // Whether a design-space point lies inside LocalRect (clipping ignored).
    bool ContainsDesignPoint(Vector2 design) const;

    // `wide`: the screen is wider than tall, so the landscape placement holds.
    void ApplyAnchor(const Rect& visibleDesignRect, bool wide = false);
    void OnEnable() override;
    // Told at every layout whether the screen is wider than tall.
    virtual void ShapeChanged(bool /*wide*/) {}

  private:
    void ApplyShape(bool wide);
    bool inLandscape_ = false;
    Vector2 portraitSize_;
    Vector3 portraitPosition_;
};

// The local matrix of one object, as the UI composes it.
Matrix4 LocalMatrix(const GameObject& object);
// From `object`'s local space to `ancestor`'s local space (identity when they
// are the same object; the whole chain when the ancestor is not one).
Matrix4 RelativeMatrix(const GameObject& ancestor, const GameObject& object);
// The axis-aligned box around a transformed rectangle.
Rect TransformRect(const Matrix4& m, const Rect& r);

}  // namespace engine::ui
