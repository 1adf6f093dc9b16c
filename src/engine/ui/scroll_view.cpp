/*
 * Scrolls content beneath a clip window that stays still on screen. A press halts any motion, a
 * claimed drag moves the content and measures its speed, and a release or cancel sets moving_ so
 * that Update coasts and springs back. Shifts go through MoveBy, which keeps object and window in
 * step, and the limits rest on the correction Overscroll returns.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/object.h"
#include "engine/ui/clip_panel.h"
#include "engine/world.h"

namespace engine::ui {
namespace {

// An inactive object hides its whole subtree, while a disabled widget is skipped but its children
// still count. The `any` flag lets the first rectangle replace `out`; a union with the default one
// would drag the bounds to the origin.
void AddBounds(const GameObject& scrollObject, const GameObject& o, bool& any, Rect& out) {
    if (!o.activeSelf()) return;
    if (&o != &scrollObject)
        for (auto& c : o.components()) {
            const auto* w = dynamic_cast<const Widget*>(c.get());
            if (!w || !w->enabled) continue;
            const Rect r = TransformRect(RelativeMatrix(scrollObject, o), w->LocalRect());
            out = any ? out.Union(r) : r;
            any = true;
        }
    for (auto& child : o.children()) AddBounds(scrollObject, *child, any, out);
}

constexpr float kFlingThatStopsClicks = 200.0f;  // design units per second

}  // namespace

ScrollView::ScrollView(const ScrollView& o)
    : Component(o),
      dragThreshold(o.dragThreshold),
      momentumDamping(o.momentumDamping),
      springStiffness(o.springStiffness),
      overscrollResistance(o.overscrollResistance),
      wheelStep(o.wheelStep) {}

ClipPanel* ScrollView::panel() const {
    return gameObject().GetComponent<ClipPanel>();
}

void ScrollView::MoveBy(float dy) {
    transform().localPosition.y += dy;
    if (ClipPanel* p = panel()) p->clipOffset.y -= dy;
}

bool ScrollView::ContentBounds(Rect& out) const {
    bool any = false;
    AddBounds(gameObject(), gameObject(), any, out);
    return any;
}

// The result can be passed straight to MoveBy. With content from -300 to 90 and a window from 0 to
// 100 it is 10, which lowers the window's top to 90. Content shorter than the window is aligned to
// its top.
float ScrollView::Overscroll() const {
    const ClipPanel* p = panel();
    Rect content;
    if (!p || !ContentBounds(content)) return 0;
    const Rect clip = p->ClipRect();
    // Scrolling by d moves the clip window by -d in local space.
    if (content.height() <= clip.height() || clip.yMax > content.yMax)
        return clip.yMax - content.yMax;
    if (clip.yMin < content.yMin) return clip.yMin - content.yMin;
    return 0;
}

void ScrollView::RestrictWithinBounds() {
    MoveBy(Overscroll());
    velocity_ = 0;
    moving_ = false;
}

void ScrollView::Wheel(float notches) {
    if (dragging_ || !std::isfinite(notches)) return;
    MoveBy(-notches * wheelStep);
    RestrictWithinBounds();
}

void ScrollView::Update() {
    if (dragging_ || !moving_) return;
    const float dt = world().time.unscaledDeltaTime;
    if (dt <= 0) return;
    float over = Overscroll();
    // Together with the normal damping below, speed beyond an end falls five times as fast as
    // inside.
    if (over != 0) velocity_ *= std::exp(-momentumDamping * 4 * dt);  // the edge brakes hard
    MoveBy(velocity_ * dt);
    velocity_ *= std::exp(-momentumDamping * dt);
    over = Overscroll();
    // Closes a share of the gap: at stiffness 14 and 1/60 s about 21 % per frame.
    if (over != 0) MoveBy(over * (1 - std::exp(-springStiffness * dt)));
    over = Overscroll();
    // Exponential decay never quite reaches zero, so small remainders are snapped away to end the
    // motion.
    if (std::fabs(velocity_) < 5.0f && std::fabs(over) < 0.5f) {
        MoveBy(over);
        velocity_ = 0;
        moving_ = false;
    }
}

void ScrollView::OnDisable() {
    dragging_ = false;
    claimed_ = false;
}

void ScrollView::OnPointerDown(const PointerEvent&) {
    // Must be read before moving_ and velocity_ are cleared below.
    stoppedFling_ = moving_ && std::fabs(velocity_) > kFlingThatStopsClicks;
    dragging_ = true;
    claimed_ = false;
    moving_ = false;
    velocity_ = 0;
}

bool ScrollView::WantsToClaimDrag(const PointerEvent& e) {
    // A press that stops a fling only stops it; it does not press the tile.
    if (!dragging_) return false;
    claimed_ = stoppedFling_ || std::fabs(e.design.y - e.pressDesign.y) > dragThreshold;
    catchUp_ = claimed_;
    return claimed_;
}

void ScrollView::OnPointerDrag(const PointerEvent& e) {
    if (!dragging_ || !claimed_) return;
    float dy = e.delta.y;
    // Movement before the claim was not applied. Pressed at 100 and claimed at 115, the first drag
    // moves 15, even if the last delta was only 5.
    if (catchUp_) {
        catchUp_ = false;
        dy = e.design.y - e.pressDesign.y;  // catch up with the finger
    }
    if (Overscroll() != 0) dy *= overscrollResistance;
    MoveBy(dy);
    // Averages with the previous speed to smooth jitter: from rest, 10 units in 1/60 s gives 300,
    // and the same again gives 450.
    if (e.deltaTime > 0) velocity_ = 0.5f * velocity_ + 0.5f * (dy / e.deltaTime);
}

void ScrollView::OnPointerUp(const PointerEvent&) {
    dragging_ = false;
    claimed_ = false;
    stoppedFling_ = false;
    moving_ = true;  // fling, or spring back, or settle at once in Update
}

// The press stopped the content, perhaps beyond an end, so Update has to run again to bring it
// back.
void ScrollView::OnPointerCancel() {
    dragging_ = false;
    claimed_ = false;
    stoppedFling_ = false;
    moving_ = true;
}

}  // namespace engine::ui
