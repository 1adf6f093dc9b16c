// Tap mode: remembers which answer halves have been tapped and in which order
// (the paper core counts them; this writes the log lines and shows the halves).
// The sheet reports its taps to it, and asks it, as a TapAnswer.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "paper/answer.h"
#include "sheet/level_answer.h"

namespace crease {

using engine::Ref;

class Slice169;
class ImageProperties;

enum class First_Part : int { part1 = 0, part2 = 1 };

class CheckTap : public TapAnswer {
    CREASE_COMPONENT(CheckTap, TapAnswer, slice169, imageProperties)
  public:
    Ref<Slice169> slice169;
    Ref<ImageProperties> imageProperties;
    bool hitPart1 = false;
    bool hitPart2 = false;
    bool isWin = false;  // the sheet made the automatic cut
    First_Part first_Part = First_Part::part1;

    void Start() override;  // finds the sheet on its object when the level did not wire it
    void HitPart1();
    void HitPart2();
    void Miss();

    // What the sheet asks and reports (sheet/level_answer.h). A tap finds the
    // first hit along its ray that is an answer half: half 1 is the one of
    // order 1, any other is half 2.
    int HalfAt(const engine::Camera& camera, const engine::Vector3& screenPoint) const override;
    void Tapped(int half) override;
    // The taps as the paper core counts them.
    paper::Taps Taps() const override;
    bool CutMade() const override { return isWin; }
    void MarkCutMade() override { isWin = true; }

  private:
    void Hit(int half);
};

}  // namespace crease
