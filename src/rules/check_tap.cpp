#include "rules/check_tap.h"

#include "engine/log.h"
#include "rules/image_properties.h"
#include "rules/part_of_answer.h"
#include "sheet/slice169.h"

namespace crease {

namespace {
ImageProperties* FindAnswer(const Ref<Slice169>& sheet) {
    auto* s = sheet.get();
    return s ? s->gameObject().GetComponentInChildren<ImageProperties>() : nullptr;
}
}  // namespace

void CheckTap::HitPart1() {
    engine::Log::Info("Hit1");
    hitPart1 = true;
    imageProperties = FindAnswer(slice169);
    if (auto* a = imageProperties.get())
        if (auto* half = a->partOfAnswer1.get()) half->PlayShowEffect();
    if (hitPart2) {
        first_Part = First_Part::part2;
        engine::Log::Info("Win");
        if (auto* s = slice169.get()) s->isSliceTap = true;
    }
}

void CheckTap::HitPart2() {
    engine::Log::Info("Hit2");
    hitPart2 = true;
    imageProperties = FindAnswer(slice169);
    if (auto* a = imageProperties.get())
        if (auto* half = a->partOfAnswer2.get()) half->PlayShowEffect();
    if (hitPart1) {
        first_Part = First_Part::part1;
        engine::Log::Info("Win");
        if (auto* s = slice169.get()) s->isSliceTap = true;
    }
}

void CheckTap::Miss() {
    engine::Log::Info("Miss");
    hitPart1 = false;
    hitPart2 = false;
    imageProperties = FindAnswer(slice169);
}

}  // namespace crease
