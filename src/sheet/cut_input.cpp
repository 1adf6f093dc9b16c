// Drawing a cut, dragging its ends along the border, placing the cut bar and
// snapping a cut that lies close to an answer line onto it.
#include <cmath>

#include "engine/physics.h"
#include "engine/world.h"
#include "rules/game.h"
#include "rules/game_events.h"
#include "rules/image_properties.h"
#include "rules/win_check_slice_mode.h"
#include "sheet/slice169.h"

namespace crease {

namespace {
constexpr float kTutorialBand = 1.0f;
constexpr float kHandleRayRange = 100.0f;
constexpr float kCornerMargin = 0.1f;
constexpr float kOnEdgeTolerance = 0.01f;
constexpr float kBarThickness = 0.1f;
constexpr float kSnapDistance = 0.3f;
constexpr float kSnapAngle = 5.0f;

void Show(const Ref<engine::GameObject>& o, bool on) {
    if (auto* obj = o.get()) obj->SetActive(on);
}
template <class R>
void ShowRenderer(const Ref<R>& r, bool on) {
    if (auto* ren = r.get()) ren->gameObject().SetActive(on);
}
}  // namespace

void Slice169::Slice() {
    mousePos = PointerWorld();
    if (isTutorial) {
        const WinCheckSliceMode* check = winCheckSliceMode.get();
        if (!check || !check->answer) return;
        const float y = check->answer->p1MatchedOfPoint2.y;
        if (std::fabs(y - mousePos.y) >= kTutorialBand) {
            // Not even a release counts; a press on the sheet is answered.
            if (world().input.GetMouseButtonDown() && std::fabs(mousePos.x) <= widthRatio &&
                std::fabs(mousePos.y) <= heightRatio)
                SignalNothingMoves();
            return;
        }
        mousePos.y = y;
    }
    const engine::Input& input = world().input;
    const float W = widthRatio, H = heightRatio;
    if (input.GetMouseButton()) {
        if (!isClick) {
            if (std::fabs(mousePos.x) > W || std::fabs(mousePos.y) > H)
                return;  // outside the sheet
            if (Game* game = Game::Instance()) game->PlayFXSlice();
            isClick = true;
            startPos = mousePos;
            if (auto* marker = startPoint.get()) {
                marker->transform().SetPosition(startPos);
                marker->SetActive(true);
            }
            if (auto* seg = lineSegment.get()) seg->SetPosition(0, {startPos.x, startPos.y, 0});
        } else {
            currentPos = mousePos;
            if (auto* seg = lineSegment.get()) {
                seg->SetPosition(1, {mousePos.x, mousePos.y, 0});
                seg->gameObject().SetActive(true);
            }
            diffPos = currentPos - startPos;
            const auto r = GetLineIntersection(v3tov2(startPos), v3tov2(currentPos), peak3, peak2,
                                               peak0, peak1, W, H);
            point1 = {r[0].x, r[0].y, 0};
            point2 = {r[1].x, r[1].y, 0};
            UpdateLineSlicer();
        }
    }
    if (input.GetMouseButtonUp() && isClick && diffPos.magnitude() != 0.0f) {
        isClick = false;
        isSliced = true;
        Show(lineSlicer, true);
        ShowRenderer(lineSegment, false);
        Show(startPoint, false);
        Show(p1, true);
        Show(p2, true);
        CheckAutoMatch();
        SplitAlongCut();
        RememberConfirmedCut();
    }
}

void Slice169::MovePoint() {
    Show(lineSlicer, true);
    ShowRenderer(lineSegment, false);
    Show(startPoint, false);
    Show(p1, true);
    Show(p2, true);
    if (auto* edge = EdgeOfSelected.get()) edge->enabled = false;

    const engine::Input& input = world().input;
    const engine::Camera* cam = world().mainCamera();
    const float W = widthRatio, H = heightRatio;
    if (input.GetMouseButton()) {
        if (isClickMovePoint) {
            if (cam) currentMovePoint = cam->ScreenToWorldPoint(input.mousePosition());
            Vector3& c = currentMovePoint;
            if (c.x > W) c.x = W - kCornerMargin;
            if (c.x < -W) c.x = -W + kCornerMargin;
            if (c.y > H) c.y = H - kCornerMargin;
            if (c.y < -H) c.y = -H + kCornerMargin;
            Vector3& end = isHitPoint1 ? point1 : point2;
            const Vector3 old = isHitPoint1 ? oldPoint1 : oldPoint2;
            // A handle slides along the edge its end lay on at the last confirmation.
            if (std::fabs(old.x - W) <= kOnEdgeTolerance ||
                std::fabs(old.x + W) <= kOnEdgeTolerance)
                end = {old.x, c.y, 0};
            else if (std::fabs(old.y - H) <= kOnEdgeTolerance ||
                     std::fabs(old.y + H) <= kOnEdgeTolerance)
                end = {c.x, old.y, 0};
            UpdateLineSlicer();
        } else {
            engine::RaycastHit hit;
            const bool hitSomething =
                cam && engine::Physics::Raycast(cam->ScreenPointToRay(input.mousePosition()), hit,
                                                kHandleRayRange);
            const std::string tag = hitSomething ? hit.gameObject->tag : std::string();
            if (tag == "point1" || tag == "point2") {
                LogGameEvent("MovePoint");
                isHitPoint1 = tag == "point1";
                isClickMovePoint = true;
            } else {
                isClickMovePoint = false;
                isMovePoint = true;  // the pointer now belongs to the fold
                return;
            }
        }
    }
    if (input.GetMouseButtonUp() && isClickMovePoint) {
        isClickMovePoint = false;
        CheckAutoMatch();
        UpdateLineSlicer();
        SplitAlongCut();
        RememberConfirmedCut();
    }
}

void Slice169::UpdateLineSlicer() {
    const float L = Vector2::Distance(v3tov2(point1), v3tov2(point2));
    diffPos = point1 - point2;
    engine::GameObject* bar = lineSlicerBar();
    if (!bar) return;
    const Vector2 d = v3tov2(diffPos);
    bar->transform().localEulerAngles = {0, 0, -engine::SignedAngle(d, Vector2{1, 0})};
    bar->transform().SetPosition({(point1.x + point2.x) / 2, (point1.y + point2.y) / 2, 0});
    bar->transform().localScale = {L, kBarThickness, kBarThickness};
}

void Slice169::SortP1P2() {
    if (CutThroughCentre()) {
        // The ends lie opposite each other as seen from the centre, so the
        // turn between them says nothing: put them in the order of the strip case.
        const bool swapEnds = casePos == eCasePos::TH5   ? point1.y > point2.y  // bottom, top
                              : casePos == eCasePos::TH6 ? point1.x > point2.x  // left, right
                                                         : false;
        if (swapEnds) std::swap(point1, point2);
        return;
    }
    if (point2.x * point1.y - point2.y * point1.x < 0) std::swap(point1, point2);
}

void Slice169::CheckAutoMatch() {
    WinCheckSliceMode* check = winCheckSliceMode.get();
    ImageProperties* answer = check ? check->answer.get() : nullptr;
    if (!answer) return;
    const Vector3 v = point1.y > point2.y ? point1 - point2 : point2 - point1;
    const float a = -engine::SignedAngle(v, {1, 0, 0}, {0, 0, 1});
    check->CalculateDistanceFromPointToLine();
    const float A = answer->angle;
    const bool angleMatches = std::fabs(a - A) < kSnapAngle ||
                              std::fabs(a - 180 - A) < kSnapAngle ||
                              std::fabs(a + 180 - A) < kSnapAngle;
    // Both tests use the distances of the cut as drawn; the second line wins.
    const float d1 = answer->disP1toLine, d2 = answer->disP2toLine;
    if (d1 < kSnapDistance && angleMatches) {
        point1 = answer->p1MatchedOfPoint1;
        point2 = answer->p2MatchedOfPoint1;
        UpdateLineSlicer();
    }
    if (d2 < kSnapDistance && angleMatches) {
        point1 = answer->p1MatchedOfPoint2;
        point2 = answer->p2MatchedOfPoint2;
        UpdateLineSlicer();
    }
    point1.z = 0;
    point2.z = 0;
}

void Slice169::DisplayGiayNhan(const Vector3& a, const Vector3& b) {
    auto* line = GiayNhan.get();
    if (!line) return;
    line->gameObject().SetActive(true);
    line->enabled = true;
    line->SetPositionCount(2);
    line->SetPosition(0, a);
    line->SetPosition(1, b);
}

void Slice169::HideCutMarkers() {
    for (const Ref<engine::GameObject>& o : {lineSlicer, startPoint, p1, p2}) Show(o, false);
    ShowRenderer(lineSegment, false);
    ShowRenderer(GiayNhan, false);
    if (auto* edge = EdgeOfSelected.get()) edge->enabled = false;
    ClearFoldShadow();
}

}  // namespace crease
