// The fold's mesh layout: back-side copies and the triangle lists of the
// chosen part and of passed corners.
#include <vector>

#include "fold/fold_step.h"
#include "fold/fold_tables.h"
#include "sheet/slice169.h"

namespace crease {

namespace {
std::vector<int> ToList(const fold::TriangleList& t) {
    return std::vector<int>(t.v.begin(), t.v.begin() + t.count);
}
}  // namespace

void Slice169::UpdateVerticesBackSide() {
    if (vertices.size() < 16) return;
    for (size_t k = 0; k < 4; ++k) vertices[8 + k] = vertices[4 + k];  // cut ends
    for (size_t k = 0; k < 4; ++k) vertices[12 + k] = vertices[k];     // corners
}

void Slice169::UpdateMeshDataWhenClickSmallerPart() {
    if (!fold::CaseInRange(casePos)) return;
    triagles = ToList(fold::kSmallPartTriangles[static_cast<size_t>(casePos)]);
}

void Slice169::UpdateMeshDataWhenChooseBiggerPart() {
    if (!fold::CaseInRange(casePos)) return;
    triagles = ToList(fold::kBigPartTriangles[static_cast<size_t>(casePos)]);
}

void Slice169::UpdateMeshDataWhenOverPeak(int movePos) {
    if (!fold::CaseInRange(casePos) || movePos < 0 || movePos >= fold::kMovePosCount) return;
    const fold::TriangleList& t =
        fold::kOverPeakTriangles[static_cast<size_t>(casePos)][static_cast<size_t>(movePos)];
    if (t.count == 0) return;  // no list for this combination
    triagles = ToList(t);
}

}  // namespace crease
