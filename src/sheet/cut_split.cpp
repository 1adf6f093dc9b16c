// Classifying a cut into one of eight cases and splitting the sheet into the
// 16-vertex layout of two parts: the paper core's steps, by their old names.
#include "paper/cut.h"
#include "sheet/slice169.h"

namespace crease {

void Slice169::SplitAlongCut() {
    paper::SplitAlongCut(*this);
}

void Slice169::RememberConfirmedCut() {
    paper::RememberConfirmedCut(*this);
}

void Slice169::ClassSlicePosition() {
    paper::ClassifyCut(*this);
}

bool Slice169::CutThroughCentre() const {
    return paper::CutThroughCentre(*this);
}

void Slice169::CalculateDistance() {
    paper::MeasureCutEnds(*this);
}

void Slice169::UpdateMeshDataAfterSlice() {
    paper::LayOutParts(*this);
}

void Slice169::UpdatePositionMoveVertercies() {
    paper::PartOutlines(*this);
}

void Slice169::UpdateVerOfEdgeSliced() {
    paper::ChosenOutline(*this);
}

}  // namespace crease
