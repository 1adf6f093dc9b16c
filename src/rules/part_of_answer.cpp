#include "rules/part_of_answer.h"

#include "rules/check_tap.h"
#include "rules/game.h"
#include "rules/image_properties.h"
#include "save/desktop_settings.h"

namespace crease {

void PartOfAnswer::Start() {
    checkTap = gameObject().GetComponentInParent<crease::CheckTap>();
}

void PartOfAnswer::PlayShowEffect() {
    auto* tween = tweenAlpha.get();
    if (!tween) return;
    const bool highContrast = save::DesktopSettings::HighContrast();
    if (engine::MeshRenderer* lit = flash.get()) {
        // Blue on a bright picture, yellow on a dark one, as the hint lines;
        // with high contrast black or white.
        const ImageProperties* answer = gameObject().GetComponentInParent<ImageProperties>();
        const bool bright = answer && answer->isBrightMap;
        const engine::Color c = highContrast ? (bright ? engine::Color::Black() : engine::Color::White())
                                : bright     ? engine::Color{0, 0, 1, 1}
                                             : engine::Color{1, 235 / 255.0f, 4 / 255.0f, 1};
        lit->material.color = {c.r, c.g, c.b, 0};
    }
    tween->from = 0.0f;
    tween->to = highContrast ? kFlashAlphaHighContrast : kFlashAlpha;
    tween->duration = 0.3f;
    if (Game* game = Game::Instance()) tween->curve = game->curveOfShowPart;
    // Forward first: the reset goes to the start of the current direction,
    // which after a hide effect would be the end.
    tween->PlayForward();
    tween->ResetToBeginning();
}

void PartOfAnswer::PutOutFlash() {
    auto* tween = tweenAlpha.get();
    if (!tween) return;
    tween->PlayForward();
    tween->ResetToBeginning();  // shows the start: no flash
    tween->PlayReverse();       // and stays there
}

void PartOfAnswer::PlayHideEffect() {
    if (auto* tween = tweenAlpha.get()) tween->PlayReverse();
}

}  // namespace crease
