// Tap mode: remembers which answer halves have been tapped and in which order.
#pragma once

#include "engine/component.h"
#include "engine/object.h"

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
};

}  // namespace crease
