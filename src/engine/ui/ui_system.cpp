/*
 * Runs the widgets' frame: HandleInput lays out the roots and routes pointer, wheel and focus
 * keys, and Draw paints them. Both hit testing and drawing use the list from CollectWidgets, which
 * is in painting order; HitTest reads it backwards, so the widget seen on top is the one pressed.
 * A press stores the handlers from the hit widget up to the root in that root's PointerCapture.
 * Later frames send the gesture there, wherever the pointer moves, until it is released or
 * cancelled.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/gui.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/clip_panel.h"
#include "engine/ui/focus.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_root.h"

namespace engine::ui {
namespace {

// The root's sortOrder is subtracted from this, so a root with a higher order gets a smaller
// depth. A float of this size still tells whole steps apart.
constexpr float kBehindWorldDepth = 1.0e6f;

// An object without a widget sorts as depth 0 among its siblings.
int DepthOf(const GameObject& o) {
    const Widget* w = o.GetComponent<Widget>();
    return w ? w->depth : 0;
}

// Walks the tree depth first and appends each widget before its descendants, so later entries
// paint over earlier ones. Matrix, tint and clip are passed down by value, so a change reaches
// only the subtree.
struct Collector {
    const UIRoot& root;
    std::vector<VisitedWidget>& out;

    void Visit(const GameObject& o, const Matrix4& parent, Color tint, bool clipped, Rect clip,
               bool isRoot) {
        if (!o.activeSelf()) return;
        Matrix4 local = isRoot ? Matrix4{} : LocalMatrix(o);
        // Applied on the object's side of the matrix, so the button shrinks about its own origin
        // along with its children. HitTest gets the same matrix, so the pressed area shrinks too.
        if (const Button* b = o.GetComponent<Button>(); b && b->enabled && b->showsPressedLook()) {
            local = local * Matrix4::Scale({b->pressedScale, b->pressedScale, 1});
            tint.r *= b->pressedDarken;
            tint.g *= b->pressedDarken;
            tint.b *= b->pressedDarken;
        }
        const Matrix4 m = parent * local;
        float childAlpha = tint.a;
        bool alphaTaken = false;
        bool childClipped = clipped;
        Rect childClip = clip;
        for (auto& c : o.components()) {
            auto* w = dynamic_cast<Widget*>(c.get());
            if (!w || !w->enabled) continue;
            WidgetDrawContext ctx;
            ctx.root = &root;
            ctx.matrix = m;
            ctx.tint = tint;
            ctx.clipped = clipped;
            ctx.clip = clip;
            out.push_back({w, ctx});
            // Only the first enabled widget's alpha fades the children: a tint of 0.8 and a widget
            // of 0.5 give them 0.4. The widget's own context keeps 0.8, since its own alpha is
            // applied separately.
            if (!alphaTaken) {
                childAlpha *= w->color.a;
                alphaTaken = true;
            }
            if (auto* panel = dynamic_cast<ClipPanel*>(w)) {
                // The clip limits the children and not the panel itself, whose context was stored
                // above. Nested panels intersect, so an inner one cannot show more than the outer
                // allows.
                const Rect r = TransformRect(m, panel->ClipRect());
                childClip = childClipped ? childClip.Intersect(r) : r;
                childClipped = true;
            }
        }
        std::vector<const GameObject*> kids;
        kids.reserve(o.children().size());
        for (auto& ch : o.children()) kids.push_back(ch.get());
        // Depth orders siblings only, so it cannot lift a widget out of its parent's place. The
        // stable sort keeps child order where depths are equal.
        std::stable_sort(kids.begin(), kids.end(), [](const GameObject* a, const GameObject* b) {
            return DepthOf(*a) < DepthOf(*b);
        });
        Color childTint = tint;
        childTint.a = childAlpha;
        for (const GameObject* k : kids) Visit(*k, m, childTint, childClipped, childClip, false);
    }
};

bool HasHandler(const GameObject& o) {
    for (auto& c : o.components())
        if (c->enabled && dynamic_cast<PointerHandler*>(c.get())) return true;
    return false;
}

// Innermost first, up to and including the root. This order decides who may claim a drag first.
std::vector<Ref<Component>> HandlerChain(const GameObject& from, const GameObject& rootObject) {
    std::vector<Ref<Component>> chain;
    for (const GameObject* o = &from; o; o = o->parent()) {
        for (auto& c : o->components())
            if (c->enabled && dynamic_cast<PointerHandler*>(c.get())) chain.emplace_back(c.get());
        if (o == &rootObject) break;
    }
    return chain;
}

// Checked before each call, since an earlier handler may have destroyed or disabled this one
// during the gesture.
PointerHandler* LiveHandler(const Ref<Component>& r) {
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    return dynamic_cast<PointerHandler*>(c);
}

// With a claimer only it hears the release; the others were cancelled when it claimed. If the
// claimer has since been disabled, nobody is told. The capture is reset last, after the handlers
// have been read.
void EndGesture(PointerCapture& cap, const PointerEvent& e) {
    if (PointerHandler* h = cap.claimer ? LiveHandler(cap.claimer) : nullptr) {
        h->OnPointerUp(e);
    } else if (!cap.claimer) {
        for (auto& r : cap.handlers)
            if (PointerHandler* each = LiveHandler(r)) each->OnPointerUp(e);
    }
    cap = PointerCapture{};
}

void DragGesture(PointerCapture& cap, const PointerEvent& e) {
    if (!cap.claimer) {
        for (auto& r : cap.handlers) {
            PointerHandler* h = LiveHandler(r);
            if (!h || !h->WantsToClaimDrag(e)) continue;
            // The first handler to ask wins, and the rest are cancelled before it receives this
            // same event as its first claimed drag.
            cap.claimer = r;
            for (auto& other : cap.handlers)
                if (other.get() != r.get())
                    if (PointerHandler* o = LiveHandler(other)) o->OnPointerCancel();
            break;
        }
    }
    if (cap.claimer) {
        if (PointerHandler* h = LiveHandler(cap.claimer)) h->OnPointerDrag(e);
        return;
    }
    for (auto& r : cap.handlers)
        if (PointerHandler* h = LiveHandler(r)) h->OnPointerDrag(e);
}

// The same choice of listeners as EndGesture, but they hear a cancel instead of a release.
void CancelGesture(PointerCapture& cap) {
    if (PointerHandler* h = cap.claimer ? LiveHandler(cap.claimer) : nullptr) {
        h->OnPointerCancel();
    } else if (!cap.claimer) {
        for (auto& r : cap.handlers)
            if (PointerHandler* each = LiveHandler(r)) each->OnPointerCancel();
    }
    cap = PointerCapture{};
}

// The wheel scrolls the scroll view under the pointer, unless something
// interactive that is not inside one covers it there.
void RouteWheel(const std::vector<UIRoot*>& roots, const Input& in) {
    // From the topmost root down. The first root with a hit decides, even if no scroll view is
    // found above the widget, so the wheel does not reach roots behind it.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Widget* hit = HitTest(**it, (*it)->ScreenToDesign(in.pointer.position));
        if (!hit) continue;
        for (GameObject* o = &hit->gameObject(); o; o = o->parent())
            if (auto* view = o->GetComponent<ScrollView>(); view && view->isActiveAndEnabled()) {
                view->Wheel(in.wheel);
                return;
            }
        return;
    }
}

}  // namespace

std::vector<UIRoot*> ActiveRoots(const World& world) {
    std::vector<UIRoot*> roots;
    world.ForEachActiveComponent([&](Component* c) {
        if (auto* r = dynamic_cast<UIRoot*>(c)) roots.push_back(r);
    });
    std::stable_sort(roots.begin(), roots.end(),
                     [](const UIRoot* a, const UIRoot* b) { return a->sortOrder < b->sortOrder; });
    return roots;
}

void CollectWidgets(const UIRoot& root, std::vector<VisitedWidget>& out) {
    Collector c{root, out};
    c.Visit(root.gameObject(), Matrix4{}, Color::White(), false, Rect{}, true);
}

Widget* HitTest(const UIRoot& root, Vector2 design) {
    std::vector<VisitedWidget> list;
    CollectWidgets(root, list);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Widget* w = it->widget;
        const WidgetDrawContext& ctx = it->context;
        // A widget faded out by itself or its parents does not catch presses.
        if (ctx.tint.a * w->color.a <= 0.001f) continue;
        // Decoration with neither a handler nor blocksPointer is passed over, and the search goes
        // on to what lies beneath.
        if (!w->blocksPointer && !HasHandler(w->gameObject())) continue;
        if (ctx.clipped && !ctx.clip.Contains(design)) continue;
        // The point is taken into the widget's own space, so scaled or rotated widgets are tested
        // against their plain rectangle.
        const Vector3 local = ctx.matrix.Inverse().MultiplyPoint({design.x, design.y, 0});
        if (w->LocalRect().Contains({local.x, local.y})) return w;
    }
    return nullptr;
}

namespace {

void RoutePointer(World& world, const std::vector<UIRoot*>& roots) {
    Input& in = world.input;
    const PointerState& p = in.pointer;
    // Unscaled, so gestures keep their timing when game time is slowed or paused.
    const float dt = world.time.unscaledDeltaTime;

    // The gesture that ended on an earlier frame gives the pointer back.
    if (p.wentDown || (!p.held && !p.wentUp)) in.pointerOwner = PointerOwner::None;

    if (PointerCapturedByGUI()) {
        // A full-screen overlay owns the pointer: widgets hear nothing, and a
        // gesture they held when it opened ends without a click.
        for (UIRoot* r : roots)
            if (r->capture().active) CancelGesture(r->capture());
        if (p.wentDown) in.pointerOwner = PointerOwner::GUI;
        return;
    }

    for (UIRoot* r : roots) {
        PointerCapture& cap = r->capture();
        if (!cap.active) continue;
        const Vector2 design = r->ScreenToDesign(p.position);
        // Built before lastDesign is updated, so the delta is the movement since the previous
        // frame.
        const PointerEvent e{design, cap.pressDesign, design - cap.lastDesign, dt};
        if (p.wentDown) {  // the release was never seen: the old gesture ends here
            CancelGesture(cap);
            // Leaves the loop without returning, so the new press goes on to the hit test below.
            break;
        }
        cap.lastDesign = design;
        // The release frame sends a drag first, so handlers see the last movement before
        // OnPointerUp.
        if (p.held || p.wentUp) DragGesture(cap, e);
        // Also ends the gesture when the pointer is no longer held but no release was reported.
        if (p.wentUp || !p.held) EndGesture(cap, e);
        in.pointerOwner = PointerOwner::Widgets;
        return;
    }
    if (in.wheel != 0.0f && !p.held) RouteWheel(roots, in);
    if (!p.wentDown) return;
    // The immediate-mode GUI draws over every widget, so its buttons come first.
    if (GUI::ButtonAt(p.position)) {
        in.pointerOwner = PointerOwner::GUI;
        return;
    }
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        UIRoot* r = *it;
        const Vector2 design = r->ScreenToDesign(p.position);
        Widget* hit = HitTest(*r, design);
        if (!hit) continue;
        PointerCapture& cap = r->capture();
        // Starts from an empty capture, so no claimer is left over from an earlier gesture.
        cap = PointerCapture{};
        cap.active = true;
        cap.handlers = HandlerChain(hit->gameObject(), r->gameObject());
        cap.pressDesign = cap.lastDesign = design;
        const PointerEvent e{design, design, {0, 0}, dt};
        for (auto& h : cap.handlers)
            if (PointerHandler* ph = LiveHandler(h)) ph->OnPointerDown(e);
        if (p.wentUp) EndGesture(cap, e);  // pressed and released within one frame
        in.pointerOwner = PointerOwner::Widgets;
        return;
    }
}

}  // namespace

// Layout comes first, so that the hit test sees widgets where this frame's screen size puts them.
void HandleInput(World& world) {
    const std::vector<UIRoot*> roots = ActiveRoots(world);
    for (UIRoot* r : roots) r->ApplyLayout();
    RoutePointer(world, roots);
    RouteFocusKeys(world);
}

void Draw(World& world, DrawList& out) {
    std::vector<VisitedWidget> list;
    const Widget* ringed = FocusRingTarget(world);
    for (UIRoot* r : ActiveRoots(world)) {
        // Laid out again, so objects activated since HandleInput are anchored before they are
        // painted.
        r->ApplyLayout();
        list.clear();
        CollectWidgets(*r, list);
        for (VisitedWidget& v : list) {
            WidgetDrawContext& ctx = v.context;
            // Tests PaintRect and not the bare rectangle, so a widget whose shadow still reaches
            // into the panel is drawn.
            if (ctx.clipped && !ctx.clip.Overlaps(TransformRect(ctx.matrix, v.widget->PaintRect())))
                continue;  // scrolled out of its panel
            if (r->drawBehindWorld) {
                ctx.layer = DrawLayer::World;
                ctx.depth = kBehindWorldDepth - static_cast<float>(r->sortOrder);
            }
            v.widget->DrawWidget(ctx, out);
            // Drawn right after its widget with the same context, so it shares the clip and layer,
            // and widgets painted later can cover it.
            if (v.widget == ringed) DrawFocusRing(*v.widget, ctx, out);
        }
    }
}

}  // namespace engine::ui
