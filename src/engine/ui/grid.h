// Lays its children out in cells, row by row, in the order of the object tree.
// Every child is a cell, including empty objects (spacers) and, unless
// skipInactive is set, inactive ones. A child sits at the centre of its cell.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine::ui {

class Grid : public Component {
    CREASE_COMPONENT(Grid, Component)
  public:
    int columns = 3;
    Vector2 cellSize{300, 300};
    // The point of the block of cells at the grid's origin: (0, 1) its top
    // left corner, (0.5, 1) the middle of its top edge. The block is always
    // `columns` cells wide.
    Vector2 pivot{0.5f, 1.0f};
    bool skipInactive = false;
    // Set to lay out at the next per-frame step (after adding children).
    bool repositionNow = false;

    void Reposition();
    // Becoming active lays the cells out at once.
    void OnEnable() override { Reposition(); }
    void Update() override;
    bool InvokeByName(const std::string& name) override;
};

}  // namespace engine::ui
