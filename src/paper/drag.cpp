#include "paper/drag.h"

#include <cmath>

namespace paper {

Dragged Drag(Sheet& s, const Pointer& p) {
    Dragged out;
    s.mousePos = p.position;

    // A press chooses the part under it.
    if (p.pressed) {
        if (!s.isChoosePart) {
            s.isChoosePart = true;
            if (PointerInSmallPart(s)) {
                s.isChooseSmallPart = true;
            } else if (PointerInBigPart(s)) {
                s.isChooseSmallPart = false;
            } else {
                s.isChoosePart = false;
                out.noPart = true;
                return out;
            }
        }
    } else if (!s.isChoosePart) {
        out.noPart = true;
        return out;
    }

    // The tutorial always folds the small part.
    if (s.isTutorial) s.isChooseSmallPart = true;

    // The part follows a touch only if the touch began inside it.
    if (!s.isCheckPart && p.pressed) {
        s.isCheckPart = true;
        s.canMove = s.isChooseSmallPart ? PointerInSmallPart(s) : PointerInBigPart(s);
        // A press on the part that may not move (the other part of a fold in
        // place; in the tutorial, the big part) is answered all the same.
        out.refused = !s.canMove;
    }
    if (p.released) s.isCheckPart = false;

    // A hold is a move.
    if (p.held)
        s.isMoving = true;
    else if (p.released)
        s.isMoving = false;

    // Only a part that may move rustles and folds.
    if (!s.canMove) return out;
    out.rustle = p.pressed || p.released;

    if (p.held) {
        if (!s.isClick) {
            // First held frame after a cut: the measurement starts here.
            s.isClick = true;
            s.isCalculatorDiff = true;
            s.startPos = {s.mousePos.x, s.mousePos.y, 0};
        } else {
            s.currentPos = {s.mousePos.x, s.mousePos.y, 0};
            if (!s.isCalculatorDiff) {
                // A new touch continues from where the previous one let go.
                s.isCalculatorDiff = true;
                s.diffBetweenCurandOldPos = s.currentPos - s.oldPos;
            }
            s.currentPos = s.currentPos - s.diffBetweenCurandOldPos;
            s.diffPos = s.currentPos - s.startPos;
            const float measured = DragAlongFold(s);
            if (InRange(s.casePos)) {
                if (FoldBy(s, measured, s.isChooseSmallPart).outcome == StepOutcome::EndFrame)
                    return out;
            } else {
                s.magDiffP = measured;
                s.diffP = s.moveDirection * s.magDiffP;
            }
        }
    }

    // The release keeps or undoes the fold; the offset published is the one drawn.
    if (p.released) ApplyRelease(s);
    s.VectorMove = {s.diffP.x, s.diffP.y};
    return out;
}

float DragAlongFold(const Sheet& s) {
    const float alpha = geometry::SignedAngle(Vector2{s.moveDirection.x, s.moveDirection.y},
                                              Vector2{s.diffPos.x, s.diffPos.y});
    return s.diffPos.magnitude() * std::cos(alpha * geometry::kDeg2Rad);
}

Step AutoFold(Sheet& s, float length, bool released) {
    s.isCheckPart = true;
    s.isChoosePart = true;
    s.isChooseSmallPart = true;
    Step step;
    if (InRange(s.casePos)) {
        step = FoldBy(s, length, true);
        if (step.outcome == StepOutcome::EndFrame) return step;
    } else {
        s.magDiffP = length;
        s.diffP = s.moveDirection * length;
    }
    if (released) ApplyRelease(s);
    s.VectorMove = {s.diffP.x, s.diffP.y};
    return step;
}

}  // namespace paper
