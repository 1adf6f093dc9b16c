/*
 * Fills one group's grid with copies of a tile template, sets each copy to its level and adds it
 * to the level select's shared tile list.
 */
#include "menus/exhibit.h"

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

}  // namespace crease
