// Placeholder bodies until the fold lands: the sheet links, and a press after
// a cut does nothing. Replaced by the drag fold, corner passing and fold mesh.
#include "sheet/slice169.h"

namespace crease {

void Slice169::Move() {}
bool Slice169::IsPeakOver1(const Vector3&, bool, bool) const {
    return false;
}
void Slice169::UpdateMeshDataWhenOverPeak(int) {}
void Slice169::UpdateVerticesBackSide() {}
void Slice169::UpdateMeshDataWhenClickSmallerPart() {}
void Slice169::UpdateMeshDataWhenChooseBiggerPart() {}
engine::Routine Slice169::EffectMove(float) {
    co_return;
}
void Slice169::Move(float) {}

}  // namespace crease
