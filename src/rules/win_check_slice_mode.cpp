#include "rules/win_check_slice_mode.h"

#include <cmath>

#include "engine/log.h"
#include "engine/tween.h"
#include "engine/world.h"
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
    Slice169& s = *slice169;
    ImageProperties& a = *answer;
    // The sheet's corners are set by its own start step, which may not have
    // run yet; they follow from its size.
    const float W = s.widthRatio, H = s.heightRatio;
    const Vector3 p0{-W, -H, 0}, p1{-W, H, 0}, p2{W, -H, 0}, p3{W, H, 0};
    const auto r1 = Slice169::GetLineIntersection(a.point1, a.angle, p3, p2, p0, p1, W, H);
    a.p1MatchedOfPoint1 = {r1[0].x, r1[0].y, 0};
    a.p2MatchedOfPoint1 = {r1[1].x, r1[1].y, 0};
    const auto r2 = Slice169::GetLineIntersection(a.point2, a.angle, p3, p2, p0, p1, W, H);
    a.p1MatchedOfPoint2 = {r2[0].x, r2[0].y, 0};
    a.p2MatchedOfPoint2 = {r2[1].x, r2[1].y, 0};
}

void WinCheckSliceMode::Update() {
    Slice169* s = slice169.get();
    if (!s || !answer) return;
    if (!s->isChoosePart) {
        iscalculator = false;
        return;
    }
    if (!iscalculator) {
        iscalculator = true;
        if (angleCheck == 180) angleCheck = 0;
        CalculateDistanceFromPointToLine();
        SelectPointMoveAndDisplayImage();
    }
    UpdatePointPos();
    if (!s->isMoving) CheckAnswers();
}

void WinCheckSliceMode::CalculateDistanceFromPointToLine() {
    if (!answer || !slice169) return;
    answer->disP1toLine = DistancePointAndLine(answer->point1, slice169->point1, slice169->point2);
    answer->disP2toLine = DistancePointAndLine(answer->point2, slice169->point1, slice169->point2);
}

float WinCheckSliceMode::DistancePointAndLine(Vector2 p, const Vector3& a, const Vector3& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    // Coinciding ends give 0 / 0: not a number, so no test passes with it.
    return std::fabs(dy * p.x - dx * p.y - dy * a.x + dx * a.y) / std::sqrt(dx * dx + dy * dy);
}

void WinCheckSliceMode::SelectPointMoveAndDisplayImage() {
    ImageProperties& a = *answer;
    if (a.disP1toLine <= a.disP2toLine) {
        a.oldPosPointMove = a.point1;
        a.displayImagePos = a.point2ImagePos;
    } else {
        a.oldPosPointMove = a.point2;
        a.displayImagePos = a.point1ImagePos;
    }
}

void WinCheckSliceMode::UpdatePointPos() {
    ImageProperties& a = *answer;
    const Vector2 moved = a.oldPosPointMove + slice169->VectorMove;
    if (a.disP1toLine <= a.disP2toLine)
        a.point1 = moved;
    else
        a.point2 = moved;
}

void WinCheckSliceMode::CheckAnswers() {
    const ImageProperties& a = *answer;
    const bool onLine = a.disP1toLine <= kWinDistance || a.disP2toLine <= kWinDistance;
    const bool pointsMeet = Vector2::Distance(a.point1, a.point2) <= kWinDistance;
    if (onLine && pointsMeet && !isWin) Win();
}

void WinCheckSliceMode::Win() {
    engine::Log::Info("Win");
    isWin = true;
    // The finished picture is shown bare: no hint lines, no cut over it.
    HideHintLines();
    if (Slice169* s = slice169.get()) s->HideCutMarkers();
    if (Game* game = Game::Instance()) game->PlayFXCorrect();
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
            const float d1 = answer->disP1toLine, d2 = answer->disP2toLine;
            if (d1 <= d2) {
                h1->transform().Translate(offset, engine::Space::World);
                co_await engine::WaitSeconds{1};
                Glide(*h1, home);
            } else if (d1 > d2) {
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
    if (auto* h = hintP1.get()) h->enabled = type == Hint_Type::p1;
    if (auto* h = hintP2.get()) h->enabled = type == Hint_Type::p2;
}

}  // namespace crease
