// The player's "reduce motion" preference, for every animation in the game:
// tweens run shorter, and decorative motion (fireworks, the animated
// backdrop) checks ReduceMotion() and stays still. Set by the game at start
// and whenever the player toggles it.
#pragma once

namespace engine {

// How much shorter tweens run while motion is reduced.
inline constexpr float kReducedTweenDurationScale = 0.25f;

void SetReduceMotion(bool reduce);
bool ReduceMotion();
// 1 normally, kReducedTweenDurationScale while motion is reduced.
float TweenDurationScale();

}  // namespace engine
