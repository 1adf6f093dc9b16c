// One group of ten level tiles in the level select.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "screens/game_ui.h"

namespace crease {

class SelectMapUI;
class SelectMapFrameUI;

class Exhibit : public engine::Component {
    CREASE_COMPONENT(Exhibit, engine::Component, numberOfExh, grid, SelectMapUI, tileTemplate)
  public:
    int sttExh = 1;
    Ref<engine::ui::Label> numberOfExh;
    Ref<engine::ui::Grid> grid;
    Ref<crease::SelectMapUI> SelectMapUI;
    Ref<SelectMapFrameUI> tileTemplate;

    // Nine ordinary tiles, an empty cell, the special tile, an empty cell.
    void InstantiateExh();
    // A group of the player's own puzzles: a tile for each, numbered from `first`.
    struct KeptTile {
        int level = 0;
        int id = 0;
    };
    void InstantiateKept(const std::vector<KeptTile>& tiles, int first);
    bool kept = false;
};

}  // namespace crease
