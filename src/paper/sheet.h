// The state of one sheet of paper as a plain value: its size, its mesh, the
// cut and the fold. The functions of the paper core (cut.h, fold.h, drag.h)
// work on it and report what happened; the game's sheet component holds one
// and draws it.
//
// The members carry the names the state dump shows (docs/glossary.md says
// what each means), so the dump, the tests and this value read alike.
#pragma once

#include <vector>

#include "geometry/vector.h"

namespace paper {

using geometry::Vector2;
using geometry::Vector3;

// How a cut crosses the sheet. TH1..TH4 cut a corner off (the bottom-left,
// top-left, top-right and bottom-right one); TH5..TH8 cut a strip off (the
// left, top, right and bottom one).
enum class CutClass : int { TH1 = 0, TH2, TH3, TH4, TH5, TH6, TH7, TH8 };
inline constexpr int kCutClassCount = 8;

constexpr bool InRange(CutClass c) {
    return static_cast<int>(c) >= 0 && static_cast<int>(c) < kCutClassCount;
}

struct Sheet {
    float widthRatio = 9.0f;    // half width
    float heightRatio = 12.0f;  // half height

    // The mesh. Uncut: the four corners. Cut: 16 vertices, 0..3 the corners
    // (0 bottom left, 1 top left, 2 bottom right, 3 top right), 4/5 the cut
    // ends of the small part, 6/7 of the big part, 8..11 and 12..15 the back
    // side's copies of 4..7 and 0..3.
    std::vector<Vector3> vertices;
    std::vector<int> triagles;
    std::vector<Vector2> uvs;
    std::vector<Vector3> verticesOriginal;  // the layout the fold starts from
    std::vector<Vector3> edgeSliced;        // outline of the chosen part
    Vector3 peak0, peak1, peak2, peak3;     // the corners

    // The pointer, as the cut input and the drag measure it.
    Vector3 mousePos;
    Vector3 startPos;
    Vector3 currentPos;
    Vector3 oldPos;
    Vector3 diffPos;
    Vector3 diffBetweenCurandOldPos;
    Vector3 currentMovePoint;  // a dragged cut end, held inside the sheet

    // The cut: its ends on the border, as now and at the last confirmation.
    Vector3 point1, point2;
    Vector3 oldPoint1, oldPoint2;
    CutClass casePos = CutClass::TH1;
    float disP1 = 0, disP2 = 0;  // each cut end's distance to its corner of the case
    std::vector<Vector3> smallPartVertices, bigPartVerteces;  // the two parts' outlines

    // The fold: the drag along moveDirection, and per crease end whether it
    // has passed a corner, the drag at which it does, and how far the corner
    // it carries has travelled along the next edge.
    Vector3 moveDirection;
    float magDiffP = 0;
    Vector3 diffP;
    Vector2 VectorMove;  // the fold offset published to the answer check
    bool isYOver1 = false, isYOver2 = false, isYOver3 = false, isYOver4 = false;
    float MovedDiffP1 = 0, MovedDiffP2 = 0, MovedDiffP3 = 0, MovedDiffP4 = 0;
    float Moved1 = 0, Moved2 = 0, Moved3 = 0, Moved4 = 0;

    // Where the input stands.
    bool isHitPoint1 = false;  // the dragged handle is point1's
    bool isConfirmSlice = false;
    bool isSliced = false;  // a cut is placed
    bool isMoving = false;  // the pointer is held while folding
    bool isClick = false;
    bool isClickMovePoint = false;  // a handle is being dragged
    bool isTutorial = false;
    bool isCalculatorDiff = false;  // the drag of this touch has its origin
    bool isUpdateOldDiff = false;   // the corner thresholds of this fold are computed
    bool isCheckPart = false;       // this touch's part test ran
    bool isChoosePart = false;      // a part is chosen
    bool isChooseSmallPart = false;
    bool canMove = false;      // this touch began inside the chosen part
    bool isMovePoint = false;  // the pointer belongs to the fold, not to the handles
    bool swap = false;         // set when the cut ends are measured; nothing reads it
    bool isSliceTap = false;   // tap mode: both halves tapped, the sheet cuts itself
};

// The corners in vertex order (0 bottom left, 1 top left, 2 bottom right, 3 top right).
inline void SetCorners(Sheet& s) {
    const float W = s.widthRatio, H = s.heightRatio;
    s.peak0 = {-W, -H, 0};
    s.peak1 = {-W, H, 0};
    s.peak2 = {W, -H, 0};
    s.peak3 = {W, H, 0};
}

// The picture coordinate of a point of the sheet.
inline Vector2 UvOf(const Sheet& s, const Vector3& v) {
    return {(v.x + s.widthRatio) / (2 * s.widthRatio), (v.y + s.heightRatio) / (2 * s.heightRatio)};
}

}  // namespace paper
