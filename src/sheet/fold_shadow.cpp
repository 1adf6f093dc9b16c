// The fold's look on the sheet's meshes: the back strip's shading goes on the
// sheet's own mesh (sheet_model.cpp), the moving part's shadow on the mesh
// just in front of it.
#include "sheet/fold_look.h"
#include "sheet/slice169.h"

namespace crease {

void Slice169::ClearFoldShadow() {
    if (auto* filter = foldShadow.get()) filter->mesh.Clear();
}

void Slice169::UpdateFoldShadow() {
    engine::MeshFilter* filter = foldShadow.get();
    if (!filter) return;
    engine::Mesh& m = filter->mesh;
    m.Clear();
    // Once won, the part lies in its place: no lift, no shadow.
    if (LevelWon()) return;
    const std::optional<FoldShadow> shadow = ShadowOf(*this);
    if (!shadow) return;
    m.SetVertices(shadow->points);
    m.SetTriangles(shadow->triangles);
    m.SetColors(shadow->colours);
}

}  // namespace crease
