// A press the game sees but that moves nothing (the part that may not move,
// a cut outside the tutorial's band) is answered, so the player knows it was
// seen: a soft knock, and a short sideways shake of the sheet unless motion
// is reduced.
#include <cmath>

#include "engine/motion.h"
#include "engine/world.h"
#include "sheet/sheet_events.h"
#include "sheet/slice169.h"

namespace crease {

namespace {
constexpr float kShakeAmplitude = 0.16f;  // world units
constexpr float kShakeWiggles = 3.5f;     // back-and-forth swings over the shake
}  // namespace

void Slice169::SignalNothingMoves() {
    RaiseSheetEvent(SheetEvent::NothingMoves);
    if (engine::ReduceMotion()) return;
    if (shakeLeft <= 0) shakeRest = transform().localPosition;
    shakeLeft = kShakeSeconds;
}

void Slice169::StepShake(float dt) {
    if (shakeLeft <= 0) return;
    shakeLeft -= dt;
    if (shakeLeft <= 0 || engine::ReduceMotion()) {
        shakeLeft = 0;
        transform().localPosition = shakeRest;
        return;
    }
    const float done = 1 - shakeLeft / kShakeSeconds;
    const float swing = std::sin(done * kShakeWiggles * 2 * 3.14159265f) * (1 - done);
    transform().localPosition = shakeRest + Vector3{kShakeAmplitude * swing, 0, 0};
}

}  // namespace crease
