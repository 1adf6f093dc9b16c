// Tap mode: the tap test on the answer halves and the automatic cut along
// the answer line of the half tapped first.
#include "engine/physics.h"
#include "engine/world.h"
#include "rules/check_tap.h"
#include "rules/image_properties.h"
#include "rules/part_of_answer.h"
#include "rules/win_check_slice_mode.h"
#include "sheet/slice169.h"

namespace crease {

namespace {
constexpr float kTapRayRange = 100.0f;
}

void Slice169::CheckTap() {
    crease::CheckTap* tap = checkTap.get();
    const engine::Camera* cam = mainCamera.get();
    if (!tap || !cam) return;
    const auto hits = engine::Physics::RaycastAll(
        cam->ScreenPointToRay(world().input.mousePosition()), kTapRayRange);
    for (const auto& hit : hits) {
        if (auto* half = hit.gameObject->GetComponent<PartOfAnswer>()) {
            if (half->order == 1)
                tap->HitPart1();
            else
                tap->HitPart2();
            return;
        }
    }
    tap->Miss();
}

void Slice169::SliceTap() {
    isClick = false;
    isSliced = true;
    for (auto* o : {lineSlicer.get(), startPoint.get(), p1.get(), p2.get()})
        if (o) o->SetActive(false);
    if (auto* seg = lineSegment.get()) seg->gameObject().SetActive(false);
    if (auto* edge = EdgeOfSelected.get()) edge->enabled = false;

    const crease::CheckTap* tap = checkTap.get();
    const WinCheckSliceMode* check = winCheckSliceMode.get();
    const ImageProperties* answer = check ? check->answer.get() : nullptr;
    const ImageProperties* props = imageProperties.get();
    if (!tap || !answer || !props) return;
    const bool part2First = tap->first_Part == First_Part::part2;
    point1 = part2First ? answer->p1MatchedOfPoint2 : answer->p1MatchedOfPoint1;
    point2 = part2First ? answer->p2MatchedOfPoint2 : answer->p2MatchedOfPoint1;
    UpdateLineSlicer();
    CheckAutoMatch();
    ClassSlicePosition();
    SortP1P2();
    CalculateDistance();
    UpdateMeshDataAfterSlice();
    UpdatePositionMoveVertercies();

    // Fold from the answer line of the half tapped first toward the other point.
    const Vector2 P1 = props->point1, P2 = props->point2;
    const Vector2 v = part2First ? P1 - P2 : P2 - P1;
    const Vector3 n = Vector3(v.normalized());
    if (engine::GameObject* bar = lineSlicerBar())
        bar->transform().localEulerAngles = {0, 0,
                                             engine::SignedAngle({1, 0, 0}, n, {0, 0, 1}) - 90};

    oldPoint1 = point1;
    oldPoint2 = point2;
    verticesOriginal = vertices;
    StartRoutine(EffectMove(Vector2::Distance(P1, P2)));
}

}  // namespace crease
