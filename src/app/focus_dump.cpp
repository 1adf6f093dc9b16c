// The "focus" section of the state dump: which screen and button hold the
// keyboard and gamepad focus, whether the ring shows, and where the button
// and its ring are on screen, so scripts can check the ring's pixels.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/game_dump.h"
#include "app/state_dump.h"
#include "engine/focus_ring.h"
#include "engine/gui.h"
#include "engine/ui/focus.h"
#include "engine/ui/ui_root.h"
#include "engine/world.h"
#include "screens/game_ui.h"

namespace app {

namespace {

// A design rectangle on screen as [x, y, width, height] in pixels (y down).
nlohmann::json OnScreen(const engine::ui::UIRoot& root, const engine::ui::Rect& r) {
    const engine::Vector2 a = root.DesignToScreen({r.xMin, r.yMax});
    const engine::Vector2 b = root.DesignToScreen({r.xMax, r.yMin});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// The screen a scope belongs to: the nearest object up the tree with a
// screen component on it.
std::string ScreenOf(const engine::GameObject& o) {
    for (const engine::GameObject* p = &o; p; p = p->parent())
        if (p->GetComponent<crease::GameUI>()) return p->name;
    return o.name;
}

}  // namespace

void RegisterFocusDumpSection() {
    RegisterDumpSection("focus", [] {
        nlohmann::json j;
        engine::World* world = engine::World::CurrentOrNull();
        if (!world) return j;
        j["visible"] = world->input.focusVisible;
        if (engine::PointerCapturedByGUI()) {
            // The overlay's own button (the video's close button).
            j["screen"] = "overlay";
            const std::vector<engine::Rect> buttons = engine::GUI::OverlayButtons();
            if (buttons.empty()) return j;
            const engine::Rect& r = buttons.front();
            for (const engine::Rect& b : buttons)
                j["buttons"].push_back({{"name", "overlay button"}, {"rect", {b.x, b.y, b.width, b.height}}});
            j["button"] = "overlay button";
            j["rect"] = {r.x, r.y, r.width, r.height};
            // The GUI scales the ring's widths as the UI does.
            const float scale = std::min(static_cast<float>(world->screen.width) / 1080.0f,
                                         static_cast<float>(world->screen.height) / 1920.0f);
            const float w = engine::CurrentFocusRing().outerWidth * scale;
            j["ring"] = {r.x - w, r.y - w, r.width + 2 * w, r.height + 2 * w};
            return j;
        }
        engine::ui::FocusScope* scope = engine::ui::TopFocusScope(*world);
        if (!scope) return j;
        j["screen"] = ScreenOf(scope->gameObject());
        // Every button a finger may press on the screen on top, where it is
        // on screen (so that a test can measure each against a fingertip).
        j["buttons"] = nlohmann::json::array();
        for (const engine::ui::Button* each : scope->Buttons()) {
            const auto* widget = each->gameObject().GetComponent<engine::ui::Widget>();
            const engine::ui::UIRoot* at = widget ? widget->root() : nullptr;
            if (!at) continue;
            j["buttons"].push_back(
                {{"name", each->gameObject().name},
                 {"rect", OnScreen(*at, engine::ui::TransformRect(widget->DesignMatrix(),
                                                                  widget->LocalRect()))}});
        }
        const engine::ui::Button* b = scope->focused();
        j["button"] = b ? nlohmann::json(b->gameObject().name) : nlohmann::json(nullptr);
        const auto* area = b ? b->gameObject().GetComponent<engine::ui::Widget>() : nullptr;
        const engine::ui::UIRoot* root = area ? area->root() : nullptr;
        if (!root) return j;
        j["rect"] =
            OnScreen(*root, engine::ui::TransformRect(area->DesignMatrix(), area->LocalRect()));
        j["ring"] = OnScreen(*root, engine::ui::FocusRingRect(*area));
        return j;
    });
}

}  // namespace app
