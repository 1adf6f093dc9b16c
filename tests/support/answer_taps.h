// Where a player taps to hit a level's half-pictures: half 2 shows beyond
// answer line 2, half 1 beyond answer line 1, so a tap just beyond each line,
// at its point nearest the sheet's centre, lands on it.
#pragma once

#include "support/level_fixture.h"

namespace crease::testing {

// The answer as the level starts (the checker moves its points while folding).
struct Answer {
    engine::Vector2 point1, point2, u;
    float D;
};

inline Answer AnswerOf(LevelFixture& f) {
    const paper::Answer& a = f.answer().solution;
    return {a.point1, a.point2, (a.point2 - a.point1).normalized(),
            engine::Vector2::Distance(a.point1, a.point2)};
}

inline engine::Vector2 NearestToCentre(engine::Vector2 linePoint, engine::Vector2 u) {
    const engine::Vector2 along{-u.y, u.x};
    return linePoint - along * engine::Vector2::Dot(linePoint, along);
}
inline engine::Vector2 OnHalf1(const Answer& a) {
    return NearestToCentre(a.point1, a.u) - a.u * 0.5f;
}
inline engine::Vector2 OnHalf2(const Answer& a) {
    return NearestToCentre(a.point2, a.u) + a.u * 0.5f;
}
inline engine::Vector2 BetweenTheLines(const Answer& a) {
    return (a.point1 + a.point2) * 0.5f;
}

}  // namespace crease::testing
