// Dragging a part of the cut sheet across the cut: choosing the part under
// the press, measuring the drag along the fold direction across touches,
// folding, and undoing a fold that was let go too early.
#include <cmath>

#include "engine/world.h"
#include "fold/controller_setting.h"
#include "fold/fold_step.h"
#include "rules/game.h"
#include "sheet/slice169.h"

namespace crease {

namespace {
void SetShown(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
template <class R>
void HideRendererObject(const Ref<R>& r) {
    if (auto* ren = r.get()) ren->gameObject().SetActive(false);
}
void SetOutline(const Ref<engine::LineRenderer>& edge, bool on) {
    if (auto* e = edge.get()) e->enabled = on;
}
}  // namespace

bool Slice169::IsPeakOver1(const Vector3& peak, bool x, bool y) const {
    const Vector3 p = peak + diffP;
    if (x && (p.x < -widthRatio || p.x > widthRatio)) return true;
    if (y && (p.y < -heightRatio || p.y > heightRatio)) return true;
    return false;
}

void Slice169::Move() {
    const engine::Input& input = world().input;
    const bool pressed = input.GetMouseButtonDown();
    const bool held = input.GetMouseButton();
    const bool released = input.GetMouseButtonUp();

    // 1. The fold direction is the cut bar's up vector.
    if (engine::GameObject* bar = lineSlicerBar()) {
        const Vector3 up = bar->transform().up();
        moveDirection = {up.x, up.y, 0};
    }
    mousePos = PointerWorld();

    // 2. The cut-input markers are not needed while folding.
    if (fold::IsControllerPoint()) SetShown(lineSlicer.get(), false);
    HideRendererObject(lineSegment);
    SetShown(startPoint.get(), false);
    SetShown(p1.get(), false);
    SetShown(p2.get(), false);

    // 3-4. A press chooses the part under it; without a chosen part the cut line shows.
    if (pressed) {
        SetShown(lineSlicer.get(), false);
        SetOutline(EdgeOfSelected, true);
        if (!isChoosePart) {
            isChoosePart = true;
            if (CheckRelationshipOfPointAndSmallPolygons()) {
                isChooseSmallPart = true;
            } else if (CheckRelationshiOfPointAndBIgPolygons()) {
                isChooseSmallPart = false;
            } else {
                isChoosePart = false;
                SetShown(lineSlicer.get(), true);
                SetOutline(EdgeOfSelected, false);
                return;
            }
        }
    } else if (!isChoosePart) {
        SetShown(lineSlicer.get(), true);
        SetOutline(EdgeOfSelected, false);
        return;
    }

    // 5. The tutorial always folds the small part.
    if (isTutorial) isChooseSmallPart = true;

    // 6-7. The part follows a touch only if the touch began inside it.
    if (!isCheckPart && pressed) {
        isCheckPart = true;
        canMove = isChooseSmallPart ? CheckRelationshipOfPointAndSmallPolygons()
                                    : CheckRelationshiOfPointAndBIgPolygons();
        // A press on the part that may not move (the other part of a fold in
        // place; in the tutorial, the big part) is answered all the same.
        if (!canMove) SignalNothingMoves();
    }
    if (released) isCheckPart = false;

    // The handed-over marker goes once the sheet is touched; a hold is a move.
    HideRendererObject(GiayNhan);
    if (held)
        isMoving = true;
    else if (released)
        isMoving = false;

    // Only a part that may move rustles and folds.
    if (!canMove) return;
    if (pressed || released) {
        if (Game* game = Game::Instance()) game->PlayFXMovePaper();
    }

    // Measure the drag and fold.
    if (held) {
        if (!isClick) {
            // First held frame after a cut: the measurement starts here.
            isClick = true;
            isCalculatorDiff = true;
            startPos = {mousePos.x, mousePos.y, 0};
        } else {
            currentPos = {mousePos.x, mousePos.y, 0};
            if (!isCalculatorDiff) {
                // A new touch continues from where the previous one let go.
                isCalculatorDiff = true;
                diffBetweenCurandOldPos = currentPos - oldPos;
            }
            currentPos = currentPos - diffBetweenCurandOldPos;
            diffPos = currentPos - startPos;
            const float alpha = engine::SignedAngle(Vector2{moveDirection.x, moveDirection.y},
                                                    Vector2{diffPos.x, diffPos.y});
            const float measured = diffPos.magnitude() * std::cos(alpha * engine::kDeg2Rad);
            if (fold::CaseInRange(casePos)) {
                if (fold::FoldBy(*this, measured, isChooseSmallPart) == fold::StepOutcome::EndFrame)
                    return;
            } else {
                magDiffP = measured;
                diffP = moveDirection * magDiffP;
            }
        }
    }

    // The release keeps or undoes the fold; the offset published is the one drawn.
    if (released) fold::ApplyRelease(*this);
    VectorMove = {diffP.x, diffP.y};
}

}  // namespace crease
