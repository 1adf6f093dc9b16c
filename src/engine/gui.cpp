#include "engine/gui.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>

#include "engine/focus_ring.h"
#include "engine/input.h"
#include "engine/world.h"

namespace engine {
namespace {

struct GUIState {
    GUISkin skin;
    std::vector<DrawCommand> commands;
    std::uint64_t commandsFrame = 0;
    // The button that took the press, known by its rectangle (immediate mode
    // has no widget objects).
    std::optional<Rect> pressed;
    std::uint64_t pressFrame = ~std::uint64_t{0};
    // A click is reported once per frame even if the pass runs several times.
    std::optional<Rect> clicked;
    std::uint64_t clickedFrame = 0;
    // The buttons drawn in the latest frame that drew any.
    std::vector<Rect> buttons;
    std::vector<Rect> overlayButtons;
    std::uint64_t buttonsFrame = 0;
};

GUIState& State() {
    static GUIState state;
    return state;
}

std::atomic<bool> g_captured{false};
int g_overlayDepth = 0;  // main thread only

std::uint64_t CurrentFrame() {
    World* w = World::CurrentOrNull();
    return w ? w->time.frameCount : 0;
}

void Submit(DrawCommand c) {
    GUIState& s = State();
    const std::uint64_t frame = CurrentFrame();
    if (frame != s.commandsFrame) {
        s.commands.clear();
        s.commandsFrame = frame;
    }
    c.layer = DrawLayer::GUI;
    c.order = static_cast<int>(s.commands.size());
    s.commands.push_back(std::move(c));
}

DrawCommand RectCommand(const Rect& r, Color color, TexturePtr texture) {
    DrawCommand c;
    c.texture = std::move(texture);
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    c.vertices = {
        {x0, y0, 0, 0, color}, {x1, y0, 1, 0, color}, {x1, y1, 1, 1, color}, {x0, y1, 0, 1, color}};
    c.indices = {0, 1, 2, 0, 2, 3};
    return c;
}

// The ring in screen pixels: its widths are meant for a 1080-wide portrait
// screen and scale with the screen's shorter fit.
void DrawFocusRingAround(const Rect& r) {
    World* world = World::CurrentOrNull();
    const float scale = world ? std::min(static_cast<float>(world->screen.width) / 1080.0f,
                                         static_cast<float>(world->screen.height) / 1920.0f)
                              : 1.0f;
    const FocusRingLook& look = CurrentFocusRing();
    for (const auto& [width, color] : {std::pair{look.outerWidth, look.outer},
                                       std::pair{look.innerWidth, look.inner}}) {
        const float w = width * scale;
        Submit(RectCommand({r.x - w, r.y - w, r.width + 2 * w, r.height + 2 * w}, color, nullptr));
    }
}

}  // namespace

bool PointerCapturedByGUI() {
    return g_captured.load();
}

namespace GUI {

GUISkin& skin() {
    return State().skin;
}

bool Button(const Rect& rect) {
    return Button(rect, State().skin.button);
}

bool Button(const Rect& rect, const TexturePtr& background) {
    GUIStyle style;
    style.normal.background = style.hover.background = style.active.background = background;
    return Button(rect, style);
}

bool Button(const Rect& rect, const GUIStyle& style) {
    GUIState& s = State();
    World* world = World::CurrentOrNull();
    const std::uint64_t frame = CurrentFrame();
    if (frame != s.buttonsFrame) {
        s.buttons.clear();
        s.overlayButtons.clear();
        s.buttonsFrame = frame;
    }
    s.buttons.push_back(rect);
    if (g_overlayDepth > 0) s.overlayButtons.push_back(rect);
    // Under a captured pointer, buttons outside the overlay see no pointer at
    // all; nor does any button while a widget holds the press.
    const bool blocked =
        (g_captured.load() && g_overlayDepth == 0) ||
        (world && world->input.pointerOwner == PointerOwner::Widgets);
    const PointerState pointer =
        world && !blocked ? world->input.pointer : PointerState{false, false, false, {-1, -1}};
    const bool inside = rect.Contains(pointer.position);

    // A new press forgets the last one; a pointer that is up ends it.
    if (pointer.wentDown && s.pressFrame != frame) {
        s.pressed.reset();
        s.pressFrame = frame;
    }
    if (!pointer.wentDown && !pointer.held && !pointer.wentUp) s.pressed.reset();
    if (pointer.wentDown && inside) s.pressed = rect;
    bool clicked = false;
    if (s.clicked == rect && s.clickedFrame == frame) {
        clicked = false;  // already reported in an earlier pass of this frame
    } else if (pointer.wentUp && s.pressed == rect) {
        s.pressed.reset();
        if (inside) {
            clicked = true;
            s.clicked = rect;
            s.clickedFrame = frame;
        }
    }

    const bool pressedHere = s.pressed == rect && pointer.held;
    const GUIStyleState* state = &style.normal;
    if (pressedHere && inside)
        state = &style.active;
    else if (inside)
        state = &style.hover;
    const TexturePtr& tex = state->background ? state->background : style.normal.background;
    // The overlay's button holds the keyboard focus while the ring shows.
    if (g_overlayDepth > 0 && world && world->input.focusVisible) DrawFocusRingAround(rect);
    Submit(RectCommand(rect, tex ? Color::White() : state->color, tex));
    return clicked;
}

void DrawRect(const Rect& rect, Color color) {
    Submit(RectCommand(rect, color, nullptr));
}

void DrawTexture(const Rect& rect, const TexturePtr& texture, Color tint) {
    Submit(RectCommand(rect, tint, texture));
}

void DrawQuad(const Vector2 (&corners)[4], Color color) {
    DrawCommand c;
    for (const Vector2& p : corners) c.vertices.push_back({p.x, p.y, 0, 0, color});
    c.indices = {0, 1, 2, 0, 2, 3};
    Submit(std::move(c));
}

std::vector<DrawCommand> TakeDrawCommands() {
    GUIState& s = State();
    // Only the latest frame that drew is held (Submit drops older ones).
    std::vector<DrawCommand> out = std::move(s.commands);
    s.commands.clear();
    return out;
}

OverlayScope::OverlayScope() {
    ++g_overlayDepth;
}
OverlayScope::~OverlayScope() {
    --g_overlayDepth;
}

void SetPointerCapture(bool captured) {
    g_captured.store(captured);
}
bool PointerCaptured() {
    return g_captured.load();
}

bool ButtonAt(Vector2 screenPoint) {
    const GUIState& s = State();
    // Only the previous frame's pass (or this frame's, if it already ran).
    if (s.buttonsFrame + 1 < CurrentFrame()) return false;
    for (const Rect& r : s.buttons)
        if (r.Contains(screenPoint)) return true;
    return false;
}

std::vector<Rect> OverlayButtons() {
    const GUIState& s = State();
    if (s.buttonsFrame + 1 < CurrentFrame()) return {};
    return s.overlayButtons;
}

void Reset() {
    State() = GUIState{};
    g_captured.store(false);
    g_overlayDepth = 0;
}

}  // namespace GUI
}  // namespace engine
