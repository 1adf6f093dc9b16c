#include "sheet/keyboard_cut.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "paper/cut.h"
#include "paper/plane.h"
#include "sheet/level_answer.h"
#include "sheet/sheet_events.h"
#include "sheet/slice169.h"

namespace crease {

using engine::Key;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kOutlineLift = -0.6f;  // the chosen half's outline, in front of the halves

// The arrows as directions on the sheet (world y points up the screen).
struct Arrow {
    Key key;
    Vector2 direction;
};
constexpr Arrow kArrows[] = {
    {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}, {Key::Up, {0, 1}}, {Key::Down, {0, -1}}};

bool Inside(Vector2 p, const std::vector<Vector2>& outline) {
    bool in = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vector2 a = outline[i], b = outline[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// The part of an outline on the sheet (an answer half reaches past the border).
std::vector<Vector2> ClipToSheet(std::vector<Vector2> poly, float w, float h) {
    struct Edge {
        Vector2 normal;  // points out of the sheet
        float limit;
    };
    for (const Edge e : {Edge{{1, 0}, w}, Edge{{-1, 0}, w}, Edge{{0, 1}, h}, Edge{{0, -1}, h}}) {
        std::vector<Vector2> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
            const float da = Vector2::Dot(a, e.normal) - e.limit;
            const float db = Vector2::Dot(b, e.normal) - e.limit;
            if (da <= 0) out.push_back(a);
            if ((da < 0) != (db < 0) && da != db) out.push_back(a + (b - a) * (da / (da - db)));
        }
        poly = std::move(out);
        if (poly.empty()) break;
    }
    return poly;
}

// Points to press inside a part, the middle first, then toward each corner.
std::vector<Vector2> PressCandidates(const std::vector<Vector2>& outline) {
    Vector2 centre{0, 0};
    for (Vector2 v : outline) centre += v;
    centre = centre / static_cast<float>(outline.size());
    std::vector<Vector2> out{centre};
    for (float t : {0.3f, 0.6f, 0.8f})
        for (Vector2 v : outline) out.push_back(centre + (v - centre) * t);
    return out;
}

void SetObjectShown(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

const engine::Camera* CameraOf(const Slice169& sheet) {
    return sheet.mainCamera ? sheet.mainCamera.get() : sheet.world().mainCamera();
}
}  // namespace

KeyboardCut::Frame::Frame(KeyboardCut& keys, Slice169& sheet) : keys_(keys), sheet_(sheet) {
    engine::Input& input = sheet.world().input;
    keys.pressedNow_ = keys.releasedNow_ = keys.pushedNow_ = false;
    keys.tapRelease_ = keys.tapNow_;
    keys.tapNow_ = false;
    switch (sheet.Control_Type) {
        case Control_Type::Tap:
            keys.ReadTapKeys(sheet, input);
            break;
        case Control_Type::Slice:
            if (sheet.LevelWon()) {
                keys.holding_ = false;
                break;
            }
            if (!sheet.isSliced)
                keys.ReadLineKeys(sheet, input);
            else
                keys.ReadFoldKeys(sheet, input);
            break;
    }
    const bool drives = keys.holding_ || keys.releasedNow_ || keys.tapNow_ || keys.tapRelease_;
    if (!drives) return;
    // For the sheet's update the keys' press is the pointer; the device's
    // comes back when the update ends.
    device_ = input.pointer;
    deviceOwner_ = input.pointerOwner;
    const bool tapping = sheet.Control_Type == Control_Type::Tap;
    engine::PointerState p;
    p.wentDown = keys.pressedNow_ || keys.tapNow_;
    p.held = keys.holding_ || keys.tapNow_;
    p.wentUp = keys.releasedNow_ || keys.tapRelease_;
    p.position = keys.ScreenOf(sheet, tapping ? keys.tapAt_ : keys.press_);
    input.pointer = p;
    input.pointerOwner = engine::PointerOwner::None;
    foldBefore_ = sheet.magDiffP;
}

KeyboardCut::Frame::~Frame() {
    if (device_) {
        engine::Input& input = sheet_.world().input;
        input.pointer = *device_;
        input.pointerOwner = deviceOwner_;
    }
    if (!keys_.pushedNow_) return;
    if (sheet_.magDiffP == foldBefore_) {
        // The fold did not take the push (the wrong way, a stop, the part
        // that may not move). The press stays where it went, as a pointer
        // would (the fold measures on from there), and the player hears
        // that nothing moved.
        sheet_.SignalNothingMoves();
    } else {
        ++keys_.pushes_;
    }
}

// --- the cut line ---

void KeyboardCut::ReadLineKeys(Slice169& sheet, const engine::Input& input) {
    if (input.GetMouseButton()) {
        // The pointer draws a cut: it takes over from the keys' line.
        if (lineShown_ && input.GetMouseButtonDown()) HideLine(sheet);
        return;
    }
    if (!lineShown_) {
        if (input.GetKeyDown(Key::C) || input.GetKeyDown(Key::Space) ||
            input.GetKeyDown(Key::Enter))
            ShowLine(sheet);
        return;
    }
    if (input.GetKeyDown(Key::Escape)) {
        HideLine(sheet);
        escapeFrame_ = sheet.world().time.frameCount;
        return;
    }
    if (input.GetKeyDown(Key::Enter)) {
        CutAlongLine(sheet);
        return;
    }
    const bool fine = input.shiftHeld;
    const float step = fine ? kLineFineStep : kLineStep;
    const float turn = fine ? kTurnFineStep : kTurnStep;
    bool changed = false;
    for (const Arrow& a : kArrows)
        if (input.GetKeyDown(a.key)) {
            pivot_ += a.direction * step;
            changed = true;
        }
    if (input.GetKeyDown(Key::Q)) angle_ += turn, changed = true;
    if (input.GetKeyDown(Key::E)) angle_ -= turn, changed = true;
    if (!changed) return;
    angle_ = std::fmod(angle_, 180.0f);  // a line turned half way round is the same line
    if (angle_ < 0) angle_ += 180.0f;
    const float maxX = sheet.widthRatio - kPivotMargin, maxY = sheet.heightRatio - kPivotMargin;
    pivot_.x = std::fmax(-maxX, std::fmin(maxX, pivot_.x));
    pivot_.y = std::fmax(-maxY, std::fmin(maxY, pivot_.y));
    PlaceLine(sheet);
}

void KeyboardCut::ShowLine(Slice169& sheet) {
    used_ = true;
    lineShown_ = true;
    pivot_ = {0, 0};
    angle_ = 0;
    PlaceLine(sheet);
}

void KeyboardCut::HideLine(Slice169& sheet) {
    lineShown_ = false;
    if (auto* seg = sheet.lineSegment.get()) seg->gameObject().SetActive(false);
    SetObjectShown(sheet.startPoint.get(), false);
}

// Drawn as a cut being drawn is: the ink line, here from border to border,
// and the round marker, here at the pivot the line turns about.
void KeyboardCut::PlaceLine(Slice169& sheet) {
    const float rad = angle_ * engine::kDeg2Rad;
    const Vector2 along{std::cos(rad), std::sin(rad)};
    const auto ends = paper::BorderCrossings(pivot_, pivot_ + along, sheet.peak3, sheet.peak2,
                                             sheet.peak0, sheet.peak1, sheet.widthRatio,
                                             sheet.heightRatio);
    end1_ = {ends[0].x, ends[0].y, 0};
    end2_ = {ends[1].x, ends[1].y, 0};
    if (auto* seg = sheet.lineSegment.get()) {
        if (seg->positionCount() < 2) seg->SetPositionCount(2);
        seg->SetPosition(0, end1_);
        seg->SetPosition(1, end2_);
        seg->gameObject().SetActive(true);
    }
    if (auto* marker = sheet.startPoint.get()) {
        marker->transform().SetPosition({pivot_.x, pivot_.y, 0});
        marker->SetActive(true);
    }
}

void KeyboardCut::CutAlongLine(Slice169& sheet) {
    Vector3 a = end1_, b = end2_;
    if (sheet.isTutorial) {
        // As for a drawn cut: only a cut along the taught line counts, and
        // it is laid exactly on it.
        const LevelAnswer* answer = sheet.levelAnswer();
        const std::optional<paper::AnswerLines> lines = answer ? answer->Lines() : std::nullopt;
        if (!lines) return;
        const float y = lines->line2Start.y;
        if (std::fabs(a.y - y) >= Slice169::kTutorialBand ||
            std::fabs(b.y - y) >= Slice169::kTutorialBand) {
            sheet.SignalNothingMoves();
            return;
        }
        a = {-sheet.widthRatio, y, 0};
        b = {sheet.widthRatio, y, 0};
    }
    // A line through a corner only touching the sheet there cuts nothing,
    // as a drawn one would not.
    if (!paper::CutLongEnough(a, b)) {
        sheet.SignalNothingMoves();
        return;
    }
    lineShown_ = false;
    RaiseSheetEvent(SheetEvent::CutStarted);
    sheet.ConfirmCut(a, b);
}

// --- the fold ---

bool KeyboardCut::DefaultPick(const Slice169& sheet) const {
    // A fold that stays belongs to its part; otherwise the small part first.
    return sheet.isChoosePart ? sheet.isChooseSmallPart : true;
}

void KeyboardCut::ReadFoldKeys(Slice169& sheet, const engine::Input& input) {
    if (!holding_ && !queuedPress_ && input.GetMouseButton()) return;  // the pointer folds
    if (holding_ && input.GetMouseButtonDown()) {
        Release();  // the pointer takes over
        return;
    }
    bool pressedThisFrame = false;
    if (queuedPress_ && !holding_) {
        PressInside(sheet, *queuedPress_);
        queuedPress_.reset();
        pressedThisFrame = true;
    } else if (holding_ && queuedPush_ != 0) {
        Push(queuedPush_);
        queuedPush_ = 0;
    }

    if (input.GetKeyDown(Key::Enter)) {
        if (holding_ && !pressedThisFrame && !pushedNow_) Release();
        return;
    }
    if (input.GetKeyDown(Key::Space)) {
        if (holding_ && !pressedThisFrame && !pushedNow_) {
            // Let go and take the other part on the next frame.
            Release();
            queuedPress_ = !lastPick_.value_or(true);
        } else if (!holding_) {
            PressInside(sheet, DefaultPick(sheet));
        }
        return;
    }
    const bool fine = input.shiftHeld;
    Vector2 foldDirection = pushDirection_;
    if (!holding_) {
        const Vector3 across = paper::FoldDirection(sheet);
        foldDirection = {across.x, across.y};
    }
    float along = 0;
    for (const Arrow& a : kArrows)
        if (input.GetKeyDown(a.key)) {
            const float c = Vector2::Dot(a.direction, foldDirection);
            if (std::fabs(c) >= kArrowAlongFold)
                along += (c > 0 ? 1.0f : -1.0f) * (fine ? kPushFineStep : kPushStep);
        }
    if (along == 0) return;
    if (!holding_) {
        // An arrow with nothing held takes the part first; the push follows
        // on the next frame, as a drag moves after its press.
        PressInside(sheet, DefaultPick(sheet));
        queuedPush_ += along;
    } else if (pressedThisFrame || pushedNow_) {
        queuedPush_ += along;
    } else {
        Push(along);
    }
}

void KeyboardCut::PressInside(Slice169& sheet, bool smallPart) {
    paper::PartOutlines(sheet);
    const std::vector<Vector3>& part = smallPart ? sheet.smallPartVertices : sheet.bigPartVerteces;
    if (part.size() < 3) return;
    std::vector<Vector2> outline;
    for (const Vector3& v : part) outline.push_back({v.x, v.y});
    const Vector2 end1{sheet.point1.x, sheet.point1.y}, end2{sheet.point2.x, sheet.point2.y};
    const std::vector<Vector2> candidates = PressCandidates(outline);
    press_ = candidates.front();
    for (Vector2 c : candidates)
        if (Inside(c, outline) && Vector2::Distance(c, end1) >= kClearOfHandles &&
            Vector2::Distance(c, end2) >= kClearOfHandles) {
            press_ = c;
            break;
        }
    const Vector3 across = paper::FoldDirection(sheet);
    pushDirection_ = {across.x, across.y};
    used_ = true;
    holding_ = true;
    pressedNow_ = true;
    lastPick_ = smallPart;
}

void KeyboardCut::Push(float along) {
    press_ += pushDirection_ * along;
    pushedNow_ = true;
}

void KeyboardCut::Release() {
    holding_ = false;
    releasedNow_ = true;
    queuedPush_ = 0;
}

// --- tap mode ---

void KeyboardCut::ReadTapKeys(Slice169& sheet, const engine::Input& input) {
    const TapAnswer* tap = sheet.tapAnswer();
    if (!tap || tap->CutMade() || sheet.isSliceTap) {
        if (chosenHalf_ != 0) ShowHalfOutline(sheet, false);
        chosenHalf_ = 0;
        return;
    }
    if (input.GetMouseButton()) return;  // the pointer taps
    // The half not yet tapped comes first.
    const paper::Taps taps = tap->Taps();
    const int firstChoice = taps.hitPart1 && !taps.hitPart2 ? 2 : 1;
    bool arrow = false;
    for (const Arrow& a : kArrows) arrow = arrow || input.GetKeyDown(a.key);
    if (arrow) {
        ChooseHalf(sheet, chosenHalf_ == 0 ? firstChoice : 3 - chosenHalf_);
        return;
    }
    if (!input.GetKeyDown(Key::Enter)) return;
    if (chosenHalf_ == 0) {
        ChooseHalf(sheet, firstChoice);
        return;
    }
    // Enter taps the chosen half where a tap finds it and no other half.
    const LevelAnswer* answer = sheet.levelAnswer();
    const engine::Camera* cam = CameraOf(sheet);
    if (!answer || !answer->Lines() || !cam) return;
    const std::vector<Vector2> outline = HalfOnSheet(sheet);
    if (outline.size() < 3) return;
    const std::vector<Vector2> candidates = PressCandidates(outline);
    tapAt_ = candidates.front();
    for (Vector2 c : candidates) {
        const Vector2 screen = ScreenOf(sheet, c);
        if (tap->HalfAt(*cam, {screen.x, screen.y, 0}) == chosenHalf_) {
            tapAt_ = c;
            break;
        }
    }
    used_ = true;
    tapNow_ = true;
}

void KeyboardCut::ChooseHalf(Slice169& sheet, int half) {
    used_ = true;
    chosenHalf_ = half;
    ShowHalfOutline(sheet, true);
}

std::vector<Vector2> KeyboardCut::HalfOnSheet(const Slice169& sheet) const {
    const LevelAnswer* answer = sheet.levelAnswer();
    const engine::GameObject* half = answer ? answer->Half(chosenHalf_ == 1 ? 1 : 2) : nullptr;
    const auto* collider = half ? half->GetComponent<engine::PolygonCollider>() : nullptr;
    if (!collider) return {};
    std::vector<Vector2> outline;
    for (Vector2 p : collider->points) {
        const Vector3 w = half->transform().TransformPoint({p.x, p.y, 0});
        outline.push_back({w.x, w.y});
    }
    return ClipToSheet(std::move(outline), sheet.widthRatio, sheet.heightRatio);
}

void KeyboardCut::ShowHalfOutline(Slice169& sheet, bool on) {
    engine::LineRenderer* edge = sheet.EdgeOfSelected.get();
    if (!edge) return;
    const std::vector<Vector2> outline = on ? HalfOnSheet(sheet) : std::vector<Vector2>{};
    edge->enabled = outline.size() >= 3;
    if (!edge->enabled) return;
    const size_t n = outline.size();
    edge->SetPositionCount(static_cast<int>(n + 1));
    for (size_t i = 0; i <= n; ++i) {
        const Vector2 p = outline[i % n];
        const Vector3 local = sheet.transform().InverseTransformPoint({p.x, p.y, 0});
        edge->SetPosition(static_cast<int>(i), {local.x, local.y, kOutlineLift});
    }
    edge->gameObject().SetActive(true);
}

Vector2 KeyboardCut::ScreenOf(const Slice169& sheet, Vector2 world) const {
    const engine::Camera* cam = CameraOf(sheet);
    if (!cam) return {0, 0};
    const Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
}

}  // namespace crease
