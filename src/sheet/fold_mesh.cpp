// The fold's mesh layout: back-side copies and the triangle lists of the
// chosen part and of passed corners, as the paper core lays them out.
#include "paper/fold.h"
#include "sheet/slice169.h"

namespace crease {

void Slice169::UpdateVerticesBackSide() {
    paper::CopyBackSide(*this);
}

void Slice169::UpdateMeshDataWhenClickSmallerPart() {
    paper::TrianglesOfPart(*this, true);
}

void Slice169::UpdateMeshDataWhenChooseBiggerPart() {
    paper::TrianglesOfPart(*this, false);
}

void Slice169::UpdateMeshDataWhenOverPeak(int movePos) {
    paper::TrianglesPastCorner(*this, movePos);
}

}  // namespace crease
