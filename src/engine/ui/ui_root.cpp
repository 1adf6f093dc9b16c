/*
 * Converts between screen pixels and design units and places the anchored widgets below the root.
 * The conversions rest on scale(), worked out afresh from the world's screen size on every call.
 * ApplyLayout walks down the active tree, handing on the area widgets anchor to; LayOut finds that
 * same area for a single widget by climbing its parents.
 */
#include "engine/ui/ui_root.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/ui/landscape_frame.h"
#include "engine/ui/widget.h"
#include "engine/world.h"

namespace engine::ui {
namespace {
Rect Shrunk(const Rect& area, float by) {
    return Rect::FromCenter({area.center().x / by, area.center().y / by},
                            {area.width() / by, area.height() / by});
}

bool IsFrame(const GameObject& o) {
    const auto* f = o.GetComponent<LandscapeFrame>();
    return f && f->enabled;
}

// Inactive objects are skipped with everything below them. An object's own widgets anchor to the
// area it was given; a frame changes it only for its children.
void Layout(GameObject& o, const Rect& area, bool wide, float frameScale) {
    if (!o.activeSelf()) return;
    for (auto& c : o.components())
        if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->enabled) w->ApplyAnchor(area, wide);
    Rect inner = area;
    if (IsFrame(o)) {
        const float k = wide ? frameScale : 1.0f;
        // Portrait writes scale 1, which undoes the landscape scale when the screen turns back.
        o.transform().localScale = {k, k, 1};
        if (wide) inner = Shrunk(area, k);
    }
    for (auto& child : o.children()) Layout(*child, inner, wide, frameScale);
}
}  // namespace

float UIRoot::scale() const {
    const Screen& s = world().screen;
    // Keeps the divisions by scale() below from dividing by zero.
    if (s.width <= 0 || s.height <= 0) return 1.0f;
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

bool UIRoot::Landscape() const {
    const Screen& s = world().screen;
    return s.width > s.height;
}

float UIRoot::LandscapeFrameScale() const {
    const Screen& s = world().screen;
    if (!Landscape() || s.height <= 0) return 1.0f;
    // On a 1920 x 1080 screen turned is 1 and scale() is 0.5625, giving about 1.78.
    const float turned = std::min(s.width / kLandscapeWidth, s.height / kLandscapeHeight);
    return turned / scale();
}

void UIRoot::ApplyLayout() {
    Layout(gameObject(), VisibleRect(), Landscape(), LandscapeFrameScale());
}

// Unlike LayOut, this counts a frame on the object itself; nested frames multiply.
float UIRoot::FrameScaleOf(const GameObject& object) const {
    if (!Landscape()) return 1.0f;
    float k = 1.0f;
    for (const GameObject* o = &object; o && o != &gameObject(); o = o->parent())
        if (IsFrame(*o)) k *= LandscapeFrameScale();
    return k;
}

void UIRoot::LayOut(Widget& widget) const {
    const bool wide = Landscape();
    // The climb starts at the parent, as a frame on the widget's own object does not change the
    // widget's area.
    Rect area = VisibleRect();
    if (wide)
        for (const GameObject* o = widget.gameObject().parent(); o && o != &gameObject();
             o = o->parent())
            if (IsFrame(*o)) area = Shrunk(area, LandscapeFrameScale());
    widget.ApplyAnchor(area, wide);
}

}  // namespace engine::ui
