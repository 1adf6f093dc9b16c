// Tap mode: remembers which answer halves have been tapped and in which order
// (the paper core counts them; this writes the log lines and shows the halves).
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "paper/answer.h"

namespace crease {

using engine::Ref;

class Slice169;
class ImageProperties;

enum class First_Part : int { part1 = 0, part2 = 1 };

class CheckTap : public engine::Component {
    CREASE_COMPONENT(CheckTap, engine::Component, slice169, imageProperties)
  public:
    Ref<Slice169> slice169;
    Ref<ImageProperties> imageProperties;
    bool hitPart1 = false;
    bool hitPart2 = false;
    bool isWin = false;
    First_Part first_Part = First_Part::part1;

    void HitPart1();
    void HitPart2();
    void Miss();

  private:
    // The taps as the paper core counts them, and one half tapped.
    paper::Taps Taps() const;
    void Hit(int half);
};

}  // namespace crease
