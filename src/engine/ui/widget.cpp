/*
 * Works out where a widget lies: its rectangle around the pivot, its matrix up to the root, and
 * the position and size its anchors call for. ApplyAnchor first switches between portrait and
 * landscape shape, then measures the widget and writes its local position. OnEnable reaches it
 * through the root's LayOut.
 */
#include "engine/ui/widget.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/ui/ui_root.h"

namespace engine::ui {

Matrix4 LocalMatrix(const GameObject& object) {
    const Transform& t = object.transform();
    return Matrix4::TRS(t.localPosition, t.localEulerAngles, t.localScale);
}

// Parents multiply from the left, so the object's own transform acts first; the ancestor's is left
// out.
Matrix4 RelativeMatrix(const GameObject& ancestor, const GameObject& object) {
    Matrix4 m;
    for (const GameObject* o = &object; o && o != &ancestor; o = o->parent())
        m = LocalMatrix(*o) * m;
    return m;
}

// All four corners are needed, since after a rotation any of them can be the outermost.
Rect TransformRect(const Matrix4& m, const Rect& r) {
    const Vector3 a = m.MultiplyPoint({r.xMin, r.yMin, 0}),
                  b = m.MultiplyPoint({r.xMax, r.yMin, 0});
    const Vector3 c = m.MultiplyPoint({r.xMin, r.yMax, 0}),
                  d = m.MultiplyPoint({r.xMax, r.yMax, 0});
    return {std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}),
            std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y})};
}

Rect Widget::LocalRect() const {
    const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    return {x0, y0, x0 + size.x, y0 + size.y};
}

UIRoot* Widget::root() const {
    return gameObject().GetComponentInParent<UIRoot>();
}

Matrix4 Widget::DesignMatrix() const {
    const UIRoot* r = root();
    if (!r) return transform().localToWorldMatrix();
    return RelativeMatrix(r->gameObject(), gameObject());
}

bool Widget::ContainsDesignPoint(Vector2 design) const {
    // Testing in local space keeps the hit exact for rotated widgets.
    const Vector3 local = DesignMatrix().Inverse().MultiplyPoint({design.x, design.y, 0});
    return LocalRect().Contains({local.x, local.y});
}

void Widget::ApplyShape(bool wide) {
    // Only a change of shape gets past here; a second run in landscape would save the landscape
    // size as the portrait one.
    if (wide == inLandscape_) return;
    inLandscape_ = wide;
    // Turned back upright, the widget goes back where portrait had it: a
    // widget without a portrait anchor is not placed again by the layout.
    if (wide) {
        portraitSize_ = size;
        portraitPosition_ = transform().localPosition;
        if (landscape.size.x > 0 && landscape.size.y > 0) size = landscape.size;
        transform().localScale = {landscape.scale, landscape.scale, 1};
    } else {
        size = portraitSize_;
        transform().localPosition = portraitPosition_;
        transform().localScale = {1, 1, 1};
    }
}

void Widget::ApplyAnchor(const Rect& area, bool wide) {
    ShapeChanged(wide);
    // Must precede the measuring below, which uses the size and scale set here.
    if (landscape.set) ApplyShape(wide);
    const Anchor& a = landscape.set && wide ? landscape.anchor : anchor;
    if (!a.any()) return;
    Vector3& p = transform().localPosition;
    const Vector2 off = a.offset;
    Vector3 k = transform().localScale;
    // A zero scale counts as 1 in the divisions below; the transform itself keeps its zero.
    if (k.x == 0) k.x = 1;
    if (k.y == 0) k.y = 1;
    // Size is in local units, so the scale is divided out: area 1080, offset 40 and scale 2 give
    // 500, shown as 1000.
    if (a.x == AnchorX::Stretch) size.x = std::max(0.0f, area.width() / k.x - 2 * off.x / k.x);
    if (a.y == AnchorY::Stretch) size.y = std::max(0.0f, area.height() / k.y - 2 * off.y / k.y);
    const Rect local = LocalRect();
    const Rect r{local.xMin * k.x, local.yMin * k.y, local.xMax * k.x, local.yMax * k.y};
    switch (a.x) {
        case AnchorX::None:
            break;
        case AnchorX::Left:
        case AnchorX::Stretch:
            // With the area's left at -540, offset 20 and r.xMin -50, x becomes -470 and the left
            // edge lands on -520.
            p.x = area.xMin + off.x - r.xMin;
            break;
        case AnchorX::Centre:
            p.x = area.center().x + off.x;
            break;
        case AnchorX::Right:
            // The offset is added here too, so a negative one moves the widget inwards.
            p.x = area.xMax + off.x - r.xMax;
            break;
    }
    switch (a.y) {
        case AnchorY::None:
            break;
        case AnchorY::Bottom:
        case AnchorY::Stretch:
            p.y = area.yMin + off.y - r.yMin;
            break;
        case AnchorY::Middle:
            p.y = area.center().y + off.y;
            break;
        case AnchorY::Top:
            p.y = area.yMax + off.y - r.yMax;
            break;
    }
}

void Widget::OnEnable() {
    // A screen that opens mid-frame is laid out before its first drawing.
    if (anchor.any() || landscape.set)
        if (const UIRoot* r = root()) r->LayOut(*this);
}

}  // namespace engine::ui
