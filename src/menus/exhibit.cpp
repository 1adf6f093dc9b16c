#include "menus/exhibit.h"

#include "engine/ui/sprite_widget.h"
#include "engine/world.h"
#include "menus/select_map_frame_ui.h"
#include "menus/select_map_ui.h"

namespace crease {

void Exhibit::InstantiateExh() {
    engine::ui::Grid* g = grid.get();
    SelectMapFrameUI* tmpl = tileTemplate.get();
    if (!g || !tmpl) return;
    engine::World& w = world();
    auto addTile = [&](int n, bool special) {
        engine::GameObject* copy = w.Instantiate(tmpl->gameObject(), &g->gameObject());
        copy->name = "Map" + std::to_string(n);
        copy->SetActive(true);
        SelectMapFrameUI* tile = copy->GetComponent<SelectMapFrameUI>();
        tile->indexOfMap = n;
        tile->isSpecialLevel = special;
        tile->SelectMapUI = SelectMapUI.get();
        // UpdateStateOfMap reads indexOfMap and isSpecialLevel, so both are set before it runs.
        tile->UpdateStateOfMap();
        SelectMapUI::selectMapFrameUIs.push_back(tile);
    };
    // Group sttExh ends at level 10 * sttExh: for group 2 the ordinary tiles are 11 to 19 and the
    // special one is 20.
    for (int n = 10 * sttExh - 9; n <= 10 * sttExh - 1; ++n) addTile(n, false);
    w.CreateObject("Empty", &g->gameObject());
    addTile(10 * sttExh, true);
    // Off and on again: the grid lays its cells out anew.
    g->gameObject().SetActive(false);
    g->gameObject().SetActive(true);
    w.CreateObject("Empty", &g->gameObject());
    g->repositionNow = true;  // the second empty cell is laid out too
}

void Exhibit::InstantiateKept(const std::vector<KeptTile>& tiles, int first) {
    engine::ui::Grid* g = grid.get();
    SelectMapFrameUI* tmpl = tileTemplate.get();
    if (!g || !tmpl) return;
    kept = true;
    engine::World& w = world();
    int number = first;
    for (const KeptTile& k : tiles) {
        engine::GameObject* copy = w.Instantiate(tmpl->gameObject(), &g->gameObject());
        copy->name = "Kept" + std::to_string(k.id);
        copy->SetActive(true);
        SelectMapFrameUI* tile = copy->GetComponent<SelectMapFrameUI>();
        tile->indexOfMap = k.level;
        tile->keptId = k.id;
        tile->keptNumber = number++;
        tile->SelectMapUI = SelectMapUI.get();
        tile->UpdateStateOfMap();
        SelectMapUI::selectMapFrameUIs.push_back(tile);
    }
    // The group is as tall as the pack's, whatever it holds: the scroll stops
    // at its last row, so a short group would stay below the screen's edge.
    for (std::size_t cell = tiles.size(); cell < 10; ++cell) w.CreateObject("Empty", &g->gameObject());
    auto* spacer = w.CreateObject("Spacer", &g->gameObject())->AddComponent<engine::ui::SpriteWidget>();
    spacer->size = tmpl->gameObject().GetComponent<engine::ui::SpriteWidget>()->size;
    spacer->color = {0, 0, 0, 0};
    spacer->blocksPointer = false;
    g->gameObject().SetActive(false);
    g->gameObject().SetActive(true);
    g->repositionNow = true;
}

}  // namespace crease
