#include "rules/win_check_slice_mode.h"

#include <cmath>

#include "engine/log.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "paper/answer.h"
#include "paper/cut.h"
#include "rules/game.h"
#include "rules/image_properties.h"
#include "save/desktop_settings.h"
#include "sheet/slice169.h"

namespace crease {

namespace {
constexpr engine::Color kBlueHint{0, 0, 1, 1};
constexpr engine::Color kYellowHint{1, 235 / 255.0f, 4 / 255.0f, 1};

// The hint lines' colour: blue on bright pictures, yellow on dark ones; with
// high contrast, pure black or white so the line stands out from any picture.
engine::Color HintColor(bool brightPicture) {
    if (save::DesktopSettings::HighContrast())
        return brightPicture ? engine::Color::Black() : engine::Color::White();
    return brightPicture ? kBlueHint : kYellowHint;
}
}  // namespace

void WinCheckSliceMode::Start() {
    if (!answer || !slice169) return;
    CalculatePointAutoMatch();
    ImageProperties& a = *answer;
    // Comes after CalculatePointAutoMatch, which fills these same vectors, and before the hint
    // lines copy them, so both lines are drawn at z -1.
    a.p1MatchedOfPoint1.z = a.p2MatchedOfPoint1.z = a.p1MatchedOfPoint2.z = a.p2MatchedOfPoint2.z =
        -1;
    const engine::Color c = HintColor(a.isBrightMap);
    if (auto* h = hintP1.get()) {
        h->startColor = h->endColor = c;
        h->positions = {a.p1MatchedOfPoint1, a.p2MatchedOfPoint1};
    }
    if (auto* h = hintP2.get()) {
        h->startColor = h->endColor = c;
        h->positions = {a.p1MatchedOfPoint2, a.p2MatchedOfPoint2};
    }
}

void WinCheckSliceMode::CalculatePointAutoMatch() {
    ImageProperties& a = *answer;
    paper::AnswerLine(*slice169, a.solution.point1, a.angle, a.p1MatchedOfPoint1,
                      a.p2MatchedOfPoint1);
    paper::AnswerLine(*slice169, a.solution.point2, a.angle, a.p1MatchedOfPoint2,
                      a.p2MatchedOfPoint2);
}

std::optional<paper::AnswerLines> WinCheckSliceMode::Lines() const {
    const ImageProperties* a = answer.get();
    if (!a) return std::nullopt;
    paper::AnswerLines lines;
    lines.point1 = a->solution.point1;
    lines.point2 = a->solution.point2;
    lines.angle = a->angle;
    lines.line1Start = a->p1MatchedOfPoint1;
    lines.line1End = a->p2MatchedOfPoint1;
    lines.line2Start = a->p1MatchedOfPoint2;
    lines.line2End = a->p2MatchedOfPoint2;
    return lines;
}

void WinCheckSliceMode::CutMeasured(const paper::Snap& snap) {
    if (ImageProperties* a = answer.get()) {
        a->solution.disP1toLine = snap.distance1;
        a->solution.disP2toLine = snap.distance2;
    }
}

const engine::GameObject* WinCheckSliceMode::Half(int half) const {
    const ImageProperties* a = answer.get();
    if (!a) return nullptr;
    // Any number other than 1 gives half 2, and the result is null when that half is not set.
    return (half == 1 ? a->spriteHalfPoint1 : a->spriteHalfPoint2).get();
}

void WinCheckSliceMode::Update() {
    Slice169* s = slice169.get();
    if (!s || !answer) return;
    const paper::Followed r = paper::FollowFold(answer->solution, *s, iscalculator);
    if (r.began) {
        if (angleCheck == 180) angleCheck = 0;
        ShowCarriedPointsPicture();
    }
    if (r.solved && !isWin) Win();
}

void WinCheckSliceMode::CalculateDistanceFromPointToLine() {
    if (!answer || !slice169) return;
    paper::MeasureToCut(answer->solution, *slice169);
}

float WinCheckSliceMode::DistancePointAndLine(Vector2 p, const Vector3& a, const Vector3& b) {
    return paper::DistanceToLine(p, a, b);
}

void WinCheckSliceMode::ShowCarriedPointsPicture() {
    ImageProperties& a = *answer;
    a.displayImagePos = a.solution.movesPoint1 ? a.point2ImagePos : a.point1ImagePos;
}

void WinCheckSliceMode::CheckAnswers() {
    if (answer && paper::Solved(answer->solution) && !isWin) Win();
}

void WinCheckSliceMode::Win() {
    engine::Log::Info("Win");
    isWin = true;
    // The finished picture is shown bare: no hint lines, no cut over it.
    HideHintLines();
    if (Slice169* s = slice169.get()) s->HideCutMarkers();
    if (Game* game = Game::Instance()) {
        game->LevelWon();
        game->PlayFXCorrect();
    }
    StartRoutine(PlayWinEffect2());
}

namespace {
void FadeIn(engine::GameObject& half) {
    auto* tween = half.AddComponent<engine::TweenColor>();
    tween->from = engine::Color::Black();
    tween->to = engine::Color::White();
    tween->duration = 1.0f;
    tween->PlayForward();
}

void Glide(engine::GameObject& mover, const Vector3& to) {
    auto* tween = mover.GetComponent<engine::TweenPosition>();
    if (!tween) tween = mover.AddComponent<engine::TweenPosition>();
    // Starts from wherever the half is now, so a shift must be applied before this call for the
    // glide to undo it.
    tween->from = mover.transform().localPosition;
    tween->to = to;
    tween->duration = 0.5f;
    tween->PlayForward();
}
}  // namespace

engine::Routine WinCheckSliceMode::PlayWinEffect2() {
    if (first) {
        co_await engine::WaitSeconds{2};
    } else {
        first = true;
        engine::GameObject* h1 = answer ? answer->spriteHalfPoint1.get() : nullptr;
        engine::GameObject* h2 = answer ? answer->spriteHalfPoint2.get() : nullptr;
        if (h1 && h2) {
            h1->SetActive(true);
            h2->SetActive(true);
            FadeIn(*h2);
            FadeIn(*h1);
            // Half 2 rests where the finished picture lines up with the sheet's
            // own place; the picture settles there whichever half was moved.
            const Vector3 home = h2->transform().localPosition;
            const Vector3 offset{slice169->VectorMove.x, slice169->VectorMove.y, 0};
            // The half of the carried point lies on the dragged part.
            if (answer->solution.movesPoint1) {
                h1->transform().Translate(offset, engine::Space::World);
                co_await engine::WaitSeconds{1};
                Glide(*h1, home);
            } else {
                // Half 1 lies short of the sheet's place by the fold, where the
                // part that stayed shows it: both halves glide home together.
                h2->transform().Translate(offset, engine::Space::World);
                co_await engine::WaitSeconds{1};
                Glide(*h2, home);
                Glide(*h1, home);
            }
            // Settled, the halves show the whole picture on the sheet's place;
            // the folded paper under them would only show where a flap of it
            // reaches past that place.
            co_await engine::WaitSeconds{0.5f};
            if (engine::MeshRenderer* paper = slice169->meshRenderer.get()) paper->enabled = false;
            co_await engine::WaitSeconds{1.5f};
        } else {
            co_await engine::WaitSeconds{2};
        }
    }
    if (Game* game = Game::Instance()) game->LevelCompleted();
}

void WinCheckSliceMode::ShowHint() {
    if (isWin) return;  // a hint bought during the win has nothing left to show
    if (auto* h = hintP1.get()) h->enabled = true;
    if (auto* h = hintP2.get()) h->enabled = true;
}

void WinCheckSliceMode::HideHintLines() {
    if (auto* h = hintP1.get()) h->enabled = false;
    if (auto* h = hintP2.get()) h->enabled = false;
}

void WinCheckSliceMode::ShowHint(Hint_Type type) {
    if (isWin) return;
    // Each line is set from the comparison, so showing one also turns the other off, unlike the
    // overload without a type, which shows both.
    if (auto* h = hintP1.get()) h->enabled = type == Hint_Type::p1;
    if (auto* h = hintP2.get()) h->enabled = type == Hint_Type::p2;
}

}  // namespace crease
