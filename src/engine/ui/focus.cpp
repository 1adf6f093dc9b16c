#include "engine/ui/focus.h"

#include <algorithm>
#include <cmath>

#include "engine/focus_ring.h"
#include "engine/gui.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/clip_panel.h"
#include "engine/ui/landscape_frame.h"
#include "engine/ui/quad_batch.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite_widget.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_system.h"
#include "engine/world.h"

namespace engine::ui {
namespace {

int DepthOf(const GameObject& o) {
    const Widget* w = o.GetComponent<Widget>();
    return w ? w->depth : 0;
}

// Visits active objects below `o` in drawing order (a parent before its
// children, children by depth, then by tree order).
template <class Visit>
void WalkInDrawingOrder(const GameObject& o, const Visit& visit) {
    if (!o.activeInHierarchy()) return;
    visit(o);
    std::vector<const GameObject*> kids;
    kids.reserve(o.children().size());
    for (auto& ch : o.children()) kids.push_back(ch.get());
    std::stable_sort(kids.begin(), kids.end(), [](const GameObject* a, const GameObject* b) {
        return DepthOf(*a) < DepthOf(*b);
    });
    for (const GameObject* k : kids) WalkInDrawingOrder(*k, visit);
}

bool CanHoldFocus(const Button* b) {
    if (!b || !b->isActiveAndEnabled()) return false;
    const Widget* area = b->gameObject().GetComponent<Widget>();
    return area && area->enabled && area->color.a > 0.001f;
}

Vector2 DesignCentre(const Button& b) {
    const Widget* area = b.gameObject().GetComponent<Widget>();
    return TransformRect(area->DesignMatrix(), area->LocalRect()).center();
}

// The nearest button whose centre lies the way `dir` points: distance along
// the way plus twice the distance across it, so a button in line wins over a
// nearer one off to the side.
Button* NearestToward(const std::vector<Button*>& buttons, const Button& from, Vector2 dir) {
    const Vector2 start = DesignCentre(from);
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : buttons) {
        if (b == &from) continue;
        const Vector2 d = DesignCentre(*b) - start;
        const float along = d.x * dir.x + d.y * dir.y;
        if (along <= 1.0f) continue;
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        const float score = along + 2.0f * across;
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    return best;
}

// Scrolls the scroll view holding `b` (if any) until the button lies inside
// its window on screen, with a margin.
void ScrollIntoView(const Button& b) {
    constexpr float kMargin = 60.0f;
    ScrollView* view = nullptr;
    for (const GameObject* o = b.gameObject().parent(); o && !view; o = o->parent())
        if (auto* v = o->GetComponent<ScrollView>(); v && v->isActiveAndEnabled()) view = v;
    const ClipPanel* clip = view ? view->panel() : nullptr;
    const Widget* area = b.gameObject().GetComponent<Widget>();
    const UIRoot* root = area ? area->root() : nullptr;
    if (!clip || !root) return;
    const Rect window =
        TransformRect(clip->DesignMatrix(), clip->ClipRect()).Intersect(root->VisibleRect());
    const Rect r = TransformRect(area->DesignMatrix(), area->LocalRect());
    float dy = 0;
    if (r.yMax > window.yMax - kMargin)
        dy = window.yMax - kMargin - r.yMax;
    else if (r.yMin < window.yMin + kMargin)
        dy = window.yMin + kMargin - r.yMin;
    if (dy == 0) return;
    view->MoveBy(dy);
    view->RestrictWithinBounds();
}

// The ring shows from a key or a pad button (they arrive as keys) until the
// pointer moves; the last pointer position is remembered per world.
struct PointerWatch {
    const World* world = nullptr;
    Vector2 last;
};
PointerWatch g_watch;  // main thread only

// Every key the game reads shows the ring (F11 only resizes the window).
bool ShowsTheRing(Key k) {
    return k != Key::F11 && k != Key::Other;
}

}  // namespace

std::vector<Button*> FocusScope::Buttons() const {
    std::vector<Button*> out;
    if (!order.empty()) {
        for (const Ref<Button>& r : order)
            if (CanHoldFocus(r.get())) out.push_back(r.get());
        return out;
    }
    WalkInDrawingOrder(gameObject(), [&](const GameObject& o) {
        if (Button* b = const_cast<GameObject&>(o).GetComponent<Button>(); CanHoldFocus(b))
            out.push_back(b);
    });
    return out;
}

Button* FocusScope::focused() const {
    if (CanHoldFocus(focused_.get())) return focused_.get();
    if (optional) return nullptr;
    if (CanHoldFocus(initial.get())) return initial.get();
    const std::vector<Button*> buttons = Buttons();
    return buttons.empty() ? nullptr : buttons.front();
}

void FocusScope::Focus(Button* button) {
    focused_ = button;
    if (button) ScrollIntoView(*button);
}

void FocusScope::Reset() {
    focused_ = initial;
}

void FocusScope::OnEnable() {
    Reset();
}

FocusScope* TopFocusScope(const World& world) {
    const std::vector<UIRoot*> roots = ActiveRoots(world);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        FocusScope* top = nullptr;
        WalkInDrawingOrder((*it)->gameObject(), [&](const GameObject& o) {
            auto* s = const_cast<GameObject&>(o).GetComponent<FocusScope>();
            if (s && s->enabled && !s->Buttons().empty()) top = s;
        });
        if (top) return top;
    }
    return nullptr;
}

void RouteFocusKeys(World& world) {
    Input& in = world.input;
    in.keysTaken.clear();
    const PointerState& p = in.pointer;
    if (g_watch.world != &world) g_watch = {&world, p.position};
    const bool pointerMoved = p.position.x != g_watch.last.x || p.position.y != g_watch.last.y;
    g_watch.last = p.position;
    if (pointerMoved || p.wentDown) in.focusVisible = false;
    if (p.wentDown) in.lastUsed = InputKind::Pointer;
    if (!in.keysDown.empty()) in.lastUsed = in.keysFromPad ? InputKind::Pad : InputKind::Keys;
    for (Key k : in.keysDown)
        if (ShowsTheRing(k)) in.focusVisible = true;
    // An overlay of the immediate-mode GUI reads its own keys.
    if (PointerCapturedByGUI()) return;

    FocusScope* scope = TopFocusScope(world);
    if (!scope) return;
    if (p.wentDown && scope->optional) scope->Focus(nullptr);
    Button* current = scope->focused();

    if (in.RawKeyDown(Key::Tab)) {
        in.TakeKey(Key::Tab);
        const std::vector<Button*> buttons = scope->Buttons();
        const int n = static_cast<int>(buttons.size());
        const int at = static_cast<int>(std::find(buttons.begin(), buttons.end(), current) -
                                        buttons.begin());  // n: nothing focused
        const int step = in.shiftHeld ? -1 : 1;
        int next;
        if (scope->optional)  // nothing sits between the last button and the first
            next = ((at + step) % (n + 1) + n + 1) % (n + 1);
        else
            next = at == n ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
        scope->Focus(next < n ? buttons[static_cast<std::size_t>(next)] : nullptr);
        return;
    }
    if (!current) return;  // the game behind owns the keys
    constexpr std::pair<Key, Vector2> kArrows[] = {
        {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}, {Key::Up, {0, 1}}, {Key::Down, {0, -1}}};
    for (const auto& [key, dir] : kArrows) {
        if (!in.RawKeyDown(key)) continue;
        in.TakeKey(key);
        if (Button* to = NearestToward(scope->Buttons(), *current, dir)) current = to;
        scope->Focus(current);
    }
    if (in.RawKeyDown(Key::Enter) || in.RawKeyDown(Key::Space)) {
        in.TakeKey(Key::Enter);
        in.TakeKey(Key::Space);
        scope->Focus(current);
        current->Activate();
    }
}

const Widget* FocusRingTarget(const World& world) {
    if (!world.input.focusVisible || PointerCapturedByGUI()) return nullptr;
    const FocusScope* scope = TopFocusScope(world);
    const Button* b = scope ? scope->focused() : nullptr;
    return b ? b->gameObject().GetComponent<Widget>() : nullptr;
}

namespace {

// On a landscape screen, how much the objects from `widget` up to its
// landscape frame scale it (a button placed larger, a grid of smaller
// tiles): the ring divides it out, so every ring on a screen is as thick.
// Portrait rings scale with their button, as they always have.
float ScaleWithinFrame(const Widget& widget) {
    const UIRoot* root = widget.root();
    if (!root || !root->Landscape()) return 1.0f;
    float k = 1.0f;
    for (const GameObject* o = &widget.gameObject(); o && o != &root->gameObject();
         o = o->parent()) {
        if (const auto* frame = o->GetComponent<LandscapeFrame>(); frame && frame->enabled) break;
        k *= o->transform().localScale.x;
    }
    return k > 0 ? k : 1.0f;
}

}  // namespace

Rect FocusRingRect(const Widget& hitArea) {
    const float w = CurrentFocusRing().outerWidth / ScaleWithinFrame(hitArea);
    return TransformRect(hitArea.DesignMatrix(), hitArea.LocalRect().Inset(-w));
}

namespace {

// A band around `r` from `from` to `to` units outside its edge, its corners
// round about the rectangle's own corner circles of `radius`.
void AddBand(QuadBatch& batch, const Rect& r, float radius, float from, float to, Color color) {
    constexpr int kSteps = 10;  // per quarter turn
    constexpr float kQuarter = 1.5707964f;
    const Vector2 centres[4] = {{r.xMax - radius, r.yMax - radius},
                                {r.xMin + radius, r.yMax - radius},
                                {r.xMin + radius, r.yMin + radius},
                                {r.xMax - radius, r.yMin + radius}};
    std::vector<Vector2> inner, outer;
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= kSteps; ++i) {
            const float a = kQuarter * (static_cast<float>(k) + static_cast<float>(i) / kSteps);
            const Vector2 dir{std::cos(a), std::sin(a)};
            const Vector2 in = centres[k] + dir * (radius + from);
            // Corner circles that meet (a round button) share their end points.
            if (!inner.empty() && Vector2::Distance(in, inner.back()) < 1e-3f) continue;
            inner.push_back(in);
            outer.push_back(centres[k] + dir * (radius + to));
        }
    // Each piece reaches a little into the next: the software renderer leaves
    // hairline gaps between triangles that only meet.
    auto reach = [](Vector2 a, Vector2 b) {
        const Vector2 d = b - a;
        const float len = d.magnitude();
        return len > 0 ? d * (0.75f / len) : Vector2{};
    };
    for (std::size_t j = 0; j < inner.size(); ++j) {
        const std::size_t n = (j + 1) % inner.size();
        const Vector2 ri = reach(inner[j], inner[n]), ro = reach(outer[j], outer[n]);
        const Vector2 quad[4] = {inner[j] - ri, inner[n] + ri, outer[j] - ro, outer[n] + ro};
        batch.AddQuad(quad, UvRect{}, color);
    }
}

}  // namespace

void DrawFocusRing(const Widget& widget, const WidgetDrawContext& widgetContext, DrawList& out) {
    const FocusRingLook& look = CurrentFocusRing();
    WidgetDrawContext ctx = widgetContext;
    ctx.tint = {1, 1, 1, widgetContext.tint.a};  // the ring is not darkened with a press
    const Rect r = widget.LocalRect();
    // Round buttons get a round ring, cards one with their rounded corners.
    float radius = 0;
    if (const auto* sprite = dynamic_cast<const SpriteWidget*>(&widget);
        sprite && sprite->sprite.texture && sprite->border.any())
        radius = sprite->border.left * sprite->borderScale;
    radius = std::clamp(radius, 0.0f, std::min(r.width(), r.height()) * 0.5f);
    // As thick as every other ring on the screen (see ScaleWithinFrame).
    const float k = ScaleWithinFrame(widget);
    QuadBatch batch(ctx, WhiteTexture());
    AddBand(batch, r, radius, 0, look.innerWidth / k, look.inner);
    AddBand(batch, r, radius, look.innerWidth / k, look.outerWidth / k, look.outer);
    batch.Submit(out);
}

}  // namespace engine::ui
