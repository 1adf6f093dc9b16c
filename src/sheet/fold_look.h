// How a fold reads as paper: the back of the folded strip darkens toward the
// crease, and the moving part, lifted off the sheet, casts a soft shadow.
// Both are worked out from the sheet's value and handed back as plain data;
// the sheet's component puts them on its meshes as it draws them.
#pragma once

#include <optional>
#include <vector>

#include "engine/math.h"
#include "paper/sheet.h"

namespace crease {

// One colour per vertex of the sheet's mesh: white, but for the back strip
// (vertices 8..15), which darkens toward the crease. All white while no part
// is being folded.
std::vector<engine::Color> FoldShading(const paper::Sheet& sheet);

// The moving part's shadow on the sheet, a mesh of quads that fade from the
// part's edges outward.
struct FoldShadow {
    std::vector<engine::Vector3> points;
    std::vector<int> triangles;
    std::vector<engine::Color> colours;
};

// None while no part is being folded (or the moving part has no area).
std::optional<FoldShadow> ShadowOf(const paper::Sheet& sheet);

}  // namespace crease
