// The sheet's plane geometry, as the paper core computes it.
#include "paper/cut.h"
#include "paper/plane.h"
#include "sheet/slice169.h"

namespace crease {

Vector2 Slice169::LineIntersection(Vector2 A, Vector2 B, Vector2 C, Vector2 D) {
    return paper::LineCrossing(A, B, C, D);
}

Vector2 Slice169::LineIntersection(Vector2 A, float angle, Vector2 C, Vector2 D) {
    return paper::LineCrossing(A, angle, C, D);
}

// A and B only fix the line and need not be its ends: KeyboardCut::PlaceLine passes its pivot and
// a point one unit along, then reads the first two results as border crossings without checking
// the size. There, width and height are half extents, as the sheet spans -widthRatio to
// widthRatio.
std::vector<Vector2> Slice169::GetLineIntersection(Vector2 A, Vector2 B, Vector3 peak3,
                                                   Vector3 peak2, Vector3 peak0, Vector3 peak1,
                                                   float width, float height) {
    return paper::BorderCrossings(A, B, peak3, peak2, peak0, peak1, width, height);
}

std::vector<Vector2> Slice169::GetLineIntersection(Vector2 A, float angle, Vector3 peak3,
                                                   Vector3 peak2, Vector3 peak0, Vector3 peak1,
                                                   float width, float height) {
    return paper::BorderCrossings(A, angle, peak3, peak2, peak0, peak1, width, height);
}

float Slice169::RelationPointAndLine(const Vector3& P, const Vector3& A, const Vector3& B) {
    return paper::SideOfLine(P, A, B);
}

float Slice169::AngleSlice() const {
    return paper::CutAngle(*this);
}

float Slice169::GetMin(const std::vector<float>& f) {
    // at() makes an empty list throw std::out_of_range. Starting from a real element needs no
    // sentinel: {3, 1, 2} goes from 3 to 1 and stays there.
    float m = f.at(0);
    for (float x : f)
        if (x < m) m = x;
    return m;
}

// No point is passed in: the core gets only the sheet and works from its state.
bool Slice169::CheckRelationshipOfPointAndSmallPolygons() {
    return paper::PointerInSmallPart(*this);
}

bool Slice169::CheckRelationshiOfPointAndBIgPolygons() {
    return paper::PointerInBigPart(*this);
}

}  // namespace crease
