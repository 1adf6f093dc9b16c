// What the sheet asks of the level's rules.
//
// The rules sit above the sheet: the answer check (WinCheckSliceMode) and the
// tap-mode answer (CheckTap) hold the sheet and implement these two bases, and
// the sheet reaches them only through them. So nothing of the sheet includes
// or links the rules, and what the sheet learns (a win, the answer lines) or
// reports (a cut measured, a tap) crosses this one boundary. Both are
// components on the sheet's own object, where the level template puts them;
// their state is read live, never copied, because the rules change it as the
// fold goes on (the carried answer point moves with the fold).
#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "paper/answer.h"
#include "paper/cut.h"

namespace engine {
class Camera;
}

namespace crease {

// Slice mode's answer check, as the sheet asks it.
class LevelAnswer : public engine::Component {
  public:
    // The level is won: the sheet takes no more input and the fold lies flat.
    virtual bool Won() const = 0;
    // The answer points and lines as they stand now; none while the level
    // has no answer yet.
    virtual std::optional<paper::AnswerLines> Lines() const = 0;
    // A placed cut was measured against the answer lines (and snapped onto
    // one if it lay close): the check keeps the two distances.
    virtual void CutMeasured(const paper::Snap& snap) = 0;
    // The object that shows answer half 1 or 2 (its polygon collider outlines
    // the half), or none.
    virtual const engine::GameObject* Half(int half) const = 0;
};

// Tap mode's answer, as the sheet asks it.
class TapAnswer : public engine::Component {
  public:
    // The answer half (1 or 2) that a tap at this screen point finds first,
    // or 0 when it finds neither.
    virtual int HalfAt(const engine::Camera& camera, const engine::Vector3& screenPoint) const = 0;
    // The player tapped `half` (0: beside both halves).
    virtual void Tapped(int half) = 0;
    // The halves tapped so far, and which came first.
    virtual paper::Taps Taps() const = 0;
    // The sheet made the automatic cut: taps count no more.
    virtual bool CutMade() const = 0;
    virtual void MarkCutMade() = 0;
};

}  // namespace crease
