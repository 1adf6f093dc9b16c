// The "layout" section of the state dump: the screen's shape, where the
// sheet is on screen, and every button a press can reach now with its
// rectangle in pixels ("cut" when a scrolling panel or the screen's edge
// shows only part of it), so tests can hold the sheet's size and the thumb
// targets at every window size.
#include <nlohmann/json.hpp>

#include "app/game_dump.h"
#include "app/state_dump.h"
#include "engine/camera.h"
#include "engine/gui.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_system.h"
#include "engine/world.h"
#include "rules/game.h"
#include "screens/game_ui.h"
#include "sheet/slice169.h"

namespace app {

namespace {

// [x, y, width, height] in pixels, y down.
nlohmann::json OnScreen(const engine::ui::UIRoot& root, const engine::ui::Rect& r) {
    const engine::Vector2 a = root.DesignToScreen({r.xMin, r.yMax});
    const engine::Vector2 b = root.DesignToScreen({r.xMax, r.yMin});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

std::string ScreenOf(const engine::GameObject& o) {
    for (const engine::GameObject* p = &o; p; p = p->parent())
        if (p->GetComponent<crease::GameUI>()) return p->name;
    return "";
}

nlohmann::json Sheet(const engine::World& world) {
    const engine::Camera* camera = world.mainCamera();
    crease::Game* game = crease::Game::Instance();
    const crease::Slice169* sheet = game ? game->mapTemplate.get() : nullptr;
    if (!camera || !sheet) return nullptr;
    const engine::Vector3 a =
        camera->WorldToScreenPoint({-sheet->widthRatio, sheet->heightRatio, 0});
    const engine::Vector3 b =
        camera->WorldToScreenPoint({sheet->widthRatio, -sheet->heightRatio, 0});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

nlohmann::json Buttons(const engine::World& world) {
    nlohmann::json out = nlohmann::json::array();
    if (engine::PointerCapturedByGUI()) {
        for (const engine::Rect& r : engine::GUI::OverlayButtons())
            out.push_back({{"name", "overlay button"},
                           {"screen", "overlay"},
                           {"rect", {r.x, r.y, r.width, r.height}}});
        return out;
    }
    std::vector<engine::ui::VisitedWidget> list;
    for (engine::ui::UIRoot* root : engine::ui::ActiveRoots(world)) {
        list.clear();
        engine::ui::CollectWidgets(*root, list);
        for (const engine::ui::VisitedWidget& v : list) {
            const engine::GameObject& o = v.widget->gameObject();
            const auto* button = o.GetComponent<engine::ui::Button>();
            if (!button || !button->enabled || o.GetComponent<engine::ui::Widget>() != v.widget)
                continue;
            engine::ui::Rect r = engine::ui::TransformRect(v.context.matrix, v.widget->LocalRect());
            // Only what a press at its middle would reach (not a button under a card).
            if (engine::ui::HitTest(*root, r.center()) != v.widget) continue;
            // What a scrolling panel or the screen's edge leaves of it.
            engine::ui::Rect shown = r.Intersect(root->VisibleRect());
            if (v.context.clipped) shown = shown.Intersect(v.context.clip);
            if (shown.empty()) continue;
            out.push_back({{"name", o.name},
                           {"screen", ScreenOf(o)},
                           {"rect", OnScreen(*root, shown)},
                           {"cut", !(shown == r)}});
        }
    }
    return out;
}

}  // namespace

void RegisterLayoutDumpSection() {
    RegisterDumpSection("layout", [] {
        nlohmann::json j;
        engine::World* world = engine::World::CurrentOrNull();
        if (!world) return j;
        j["shape"] = world->screen.width > world->screen.height ? "landscape" : "portrait";
        j["sheet"] = Sheet(*world);
        j["buttons"] = Buttons(*world);
        return j;
    });
}

}  // namespace app
