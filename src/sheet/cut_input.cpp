// Drawing a cut, dragging its ends along the border, placing the cut bar and
// snapping a cut that lies close to an answer line onto it: the pointer goes
// to the paper core, what it reports comes back as markers and sheet events.
#include <optional>

#include "engine/physics.h"
#include "engine/world.h"
#include "paper/cut.h"
#include "paper/plane.h"
#include "sheet/level_answer.h"
#include "sheet/sheet_events.h"
#include "sheet/slice169.h"

namespace crease {

namespace {
// Farthest a press looks for an end handle. A handle beyond this distance is missed, and the press
// goes to the fold instead.
constexpr float kHandleRayRange = 100.0f;
constexpr float kBarThickness = 0.1f;

// An unset reference is skipped, so the callers can switch markers without checking each one
// first.
void Show(const Ref<engine::GameObject>& o, bool on) {
    if (auto* obj = o.get()) obj->SetActive(on);
}
template <class R>
void ShowRenderer(const Ref<R>& r, bool on) {
    if (auto* ren = r.get()) ren->gameObject().SetActive(on);
}
}  // namespace

// Reads the input as it stands at the call. While KeyboardCut::Frame has the keys' press in place
// of the device's pointer, Slice() and Move() get that press from here.
paper::Pointer Slice169::PointerFrame() const {
    const engine::Input& input = world().input;
    paper::Pointer p;
    p.position = PointerWorld();
    p.pressed = input.GetMouseButtonDown();
    p.held = input.GetMouseButton();
    p.released = input.GetMouseButtonUp();
    return p;
}

void Slice169::Slice() {
    std::optional<float> tutorialLine;
    if (isTutorial) {
        const LevelAnswer* answer = levelAnswer();
        const std::optional<paper::AnswerLines> lines =
            answer ? answer->Lines() : std::nullopt;
        // Without answer lines there is no height to hold the cut to, so the tutorial only follows
        // the pointer and draws nothing.
        if (!lines) {
            mousePos = PointerWorld();
            return;
        }
        tutorialLine = lines->line2Start.y;
    }
    const paper::CutDrawn drawn = paper::DrawCut(*this, PointerFrame(), tutorialLine);
    if (drawn.refused) SignalNothingMoves();
    if (drawn.started) {
        RaiseSheetEvent(SheetEvent::CutStarted);
        if (auto* marker = startPoint.get()) {
            marker->transform().SetPosition(startPos);
            marker->SetActive(true);
        }
        if (auto* seg = lineSegment.get()) seg->SetPosition(0, {startPos.x, startPos.y, 0});
    }
    if (drawn.extended) {
        if (auto* seg = lineSegment.get()) {
            seg->SetPosition(1, {mousePos.x, mousePos.y, 0});
            seg->gameObject().SetActive(true);
        }
        UpdateLineSlicer();
    }
    if (drawn.confirmed) ShowConfirmedCut();
    if (drawn.tooShort) {
        // A line that only grazes a corner: nothing to cut; start again.
        ShowRenderer(lineSegment, false);
        Show(startPoint, false);
        SignalNothingMoves();
    }
}

// Takes a finished cut, as CutAlongLine() passes it, and does not check its length; the caller
// must. Setting isSliced makes Update() go to the handles and the fold from the next frame on.
void Slice169::ConfirmCut(const Vector3& a, const Vector3& b) {
    point1 = a;
    point2 = b;
    UpdateLineSlicer();
    isClick = false;
    isSliced = true;
    ShowConfirmedCut();
}

void Slice169::ShowConfirmedCut() {
    Show(lineSlicer, true);
    ShowRenderer(lineSegment, false);
    Show(startPoint, false);
    Show(p1, true);
    Show(p2, true);
    // Matching comes before the split because a snap changes the cut, and the parts must be laid
    // out from the final one.
    CheckAutoMatch();
    paper::SplitAlongCut(*this);
    paper::RememberConfirmedCut(*this);
    // CheckAutoMatch() moves the bar only after a snap, so it is placed here in either case.
    PlaceCutBar();
}

// Runs each frame between the cut and the fold. A press on a handle keeps control here until the
// release. A press anywhere else sets isMovePoint, and Update() then calls Move() in the same
// frame, so the fold still sees that press.
void Slice169::MovePoint() {
    Show(lineSlicer, true);
    ShowRenderer(lineSegment, false);
    Show(startPoint, false);
    Show(p1, true);
    Show(p2, true);
    if (auto* edge = EdgeOfSelected.get()) edge->enabled = false;

    const engine::Input& input = world().input;
    const engine::Camera* cam = world().mainCamera();
    if (input.GetMouseButton()) {
        if (isClickMovePoint) {
            paper::SlideCutEnd(
                *this, cam ? cam->ScreenToWorldPoint(input.mousePosition()) : currentMovePoint);
            UpdateLineSlicer();
        } else {
            engine::RaycastHit hit;
            const bool hitSomething =
                cam && engine::Physics::Raycast(cam->ScreenPointToRay(input.mousePosition()), hit,
                                                kHandleRayRange);
            const std::string tag = hitSomething ? hit.gameObject->tag : std::string();
            if (tag == "point1" || tag == "point2") {
                RaiseSheetEvent(SheetEvent::HandleTaken);
                isHitPoint1 = tag == "point1";
                isClickMovePoint = true;
            } else {
                isClickMovePoint = false;
                isMovePoint = true;  // the pointer now belongs to the fold
                return;
            }
        }
    }
    // While an end slides only the line and its bar follow. Matching and splitting wait for the
    // release.
    if (input.GetMouseButtonUp() && isClickMovePoint) {
        isClickMovePoint = false;
        CheckAutoMatch();
        UpdateLineSlicer();
        paper::SplitAlongCut(*this);
        paper::RememberConfirmedCut(*this);
        PlaceCutBar();
    }
}

// Call this after changing point1 or point2, since the bar does not follow them by itself.
void Slice169::UpdateLineSlicer() {
    paper::AlignCut(*this);
    PlaceCutBar();
}

// Centres the bar between the ends and scales its x axis to the cut's length. Ends (-2, 1) and (2,
// 1) give position (0, 1, 0) and x scale 4; with a fold direction of (0, 1) the angle is 0.
void Slice169::PlaceCutBar() {
    engine::GameObject* bar = lineSlicerBar();
    if (!bar) return;
    const float L = Vector2::Distance(paper::Flat(point1), paper::Flat(point2));
    const Vector3 across = paper::FoldDirection(*this);
    bar->transform().localEulerAngles = {
        0, 0, engine::SignedAngle(Vector2{0, 1}, Vector2{across.x, across.y})};
    bar->transform().SetPosition({(point1.x + point2.x) / 2, (point1.y + point2.y) / 2, 0});
    bar->transform().localScale = {L, kBarThickness, kBarThickness};
}

void Slice169::CheckAutoMatch() {
    LevelAnswer* answer = levelAnswer();
    const std::optional<paper::AnswerLines> lines = answer ? answer->Lines() : std::nullopt;
    if (!lines) return;
    const paper::Snap snap = paper::SnapCut(*this, *lines);
    // The answer is told of every measured cut, snapped or not.
    answer->CutMeasured(snap);
    if (snap.snapped) UpdateLineSlicer();
}

void Slice169::DisplayGiayNhan(const Vector3& a, const Vector3& b) {
    auto* line = GiayNhan.get();
    if (!line) return;
    line->gameObject().SetActive(true);
    // Both switches are needed: ShowRenderer() turns off the object, and the line has its own
    // enabled flag.
    line->enabled = true;
    line->SetPositionCount(2);
    line->SetPosition(0, a);
    line->SetPosition(1, b);
}

void Slice169::HideCutMarkers() {
    for (const Ref<engine::GameObject>& o : {lineSlicer, startPoint, p1, p2}) Show(o, false);
    ShowRenderer(lineSegment, false);
    ShowRenderer(GiayNhan, false);
    // Only the renderer is disabled here, not its object, because Move() shows the outline again
    // through enabled alone.
    if (auto* edge = EdgeOfSelected.get()) edge->enabled = false;
    ClearFoldShadow();
}

}  // namespace crease
