#include "sheet/edge_of_selected_part.h"

#include "sheet/slice169.h"

namespace crease {

void EdgeOfSelectedPart::Update() {
    Slice169* sheet = slice169.get();
    if (!sheet) return;
    // A won level shows the finished picture: no outline any more.
    if (sheet->LevelWon()) gameObject().SetActive(false);
    // Only a part being dragged is outlined; the vertices of this frame's fold
    // were gathered into edgeSliced by the sheet's last frame.
    if (!sheet->isSliced || !sheet->isClick) return;
    engine::LineRenderer* line = lineRenderer.get();
    if (!line) return;
    line->SetPositionCount(static_cast<int>(sheet->edgeSliced.size()));
    for (size_t i = 0; i < sheet->edgeSliced.size(); ++i)
        line->SetPosition(static_cast<int>(i), sheet->edgeSliced[i]);
}

}  // namespace crease
