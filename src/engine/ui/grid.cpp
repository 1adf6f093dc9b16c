/*
 * Places child objects at the centres of a grid's cells by writing their local x and y, leaving z
 * alone.
 */
#include "engine/ui/grid.h"

#include <algorithm>

#include "engine/object.h"

namespace engine::ui {

void Grid::Reposition() {
    repositionNow = false;
    // Zero or negative columns count as one, which keeps the divisions below valid.
    const int cols = std::max(1, columns);
    std::vector<GameObject*> cells;
    for (auto& child : gameObject().children())
        if (!skipInactive || child->activeSelf()) cells.push_back(child.get());
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(cells.size()) + cols - 1) / cols;
    const float blockW = cols * cellSize.x, blockH = rows * cellSize.y;
    // Three columns of 300 with pivot.x 0.5 start at -450, so the first centre is at -300.
    const float left = -pivot.x * blockW, top = (1 - pivot.y) * blockH;
    for (size_t i = 0; i < cells.size(); ++i) {
        const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        Vector3& p = cells[i]->transform().localPosition;
        p.x = left + (col + 0.5f) * cellSize.x;
        p.y = top - (row + 0.5f) * cellSize.y;
    }
}

void Grid::Update() {
    if (repositionNow) Reposition();
}

bool Grid::InvokeByName(const std::string& name) {
    if (name != "Reposition") return false;
    Reposition();
    return true;
}

}  // namespace engine::ui
