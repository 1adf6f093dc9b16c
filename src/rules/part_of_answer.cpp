#include "rules/part_of_answer.h"

#include "rules/check_tap.h"
#include "rules/game.h"

namespace crease {

void PartOfAnswer::Start() {
    checkTap = gameObject().GetComponentInParent<crease::CheckTap>();
}

void PartOfAnswer::PlayShowEffect() {
    auto* tween = tweenAlpha.get();
    if (!tween) return;
    tween->from = 0.0f;
    tween->to = 0.2f;
    tween->duration = 0.3f;
    if (Game* game = Game::Instance()) tween->curve = game->curveOfShowPart;
    // Forward first: the reset goes to the start of the current direction,
    // which after a hide effect would be the end.
    tween->PlayForward();
    tween->ResetToBeginning();
}

void PartOfAnswer::PlayHideEffect() {
    if (auto* tween = tweenAlpha.get()) tween->PlayReverse();
}

}  // namespace crease
