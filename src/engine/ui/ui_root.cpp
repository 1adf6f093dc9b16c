/*
 * Fits the design rectangle into the screen with one uniform scale, on which the visible
 * rectangle, both point conversions and the anchor layout are based.
 */
#include "engine/ui/ui_root.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/ui/widget.h"
#include "engine/world.h"

namespace engine::ui {
namespace {
void Layout(GameObject& o, const Rect& area) {
    // An inactive object takes its whole subtree out of layout; a disabled widget is skipped
    // alone.
    if (!o.activeSelf()) return;
    for (auto& c : o.components())
        if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->enabled) w->ApplyAnchor(area);
    for (auto& child : o.children()) Layout(*child, area);
}
}  // namespace

float UIRoot::scale() const {
    const Screen& s = world().screen;
    // Keeps ScreenToDesign and VisibleRect from dividing by zero while the screen has no size.
    if (s.width <= 0 || s.height <= 0) return 1.0f;
    // A 1080 x 2400 screen gives min(1, 1.25) = 1, so 2400 units of height are visible.
    return std::min(s.width / kDesignWidth, s.height / kDesignHeight);
}

Rect UIRoot::VisibleRect() const {
    const Screen& s = world().screen;
    const float k = scale();
    return Rect::FromCenter({0, 0}, {s.width / k, s.height / k});
}

Vector2 UIRoot::DesignToScreen(Vector2 d) const {
    const Screen& s = world().screen;
    const float k = scale();
    return {s.width * 0.5f + d.x * k, s.height * 0.5f - d.y * k};
}

Vector2 UIRoot::ScreenToDesign(Vector2 p) const {
    const Screen& s = world().screen;
    const float k = scale();
    return {(p.x - s.width * 0.5f) / k, (s.height * 0.5f - p.y) / k};
}

void UIRoot::ApplyLayout() {
    Layout(gameObject(), VisibleRect());
}

}  // namespace engine::ui
