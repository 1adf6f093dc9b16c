/*
 * Turns taps on the sheet into progress towards a solved answer. HalfAt casts a ray to find the
 * answer half under a point, and Tapped passes that number on to Hit or Miss. Both copy the fields
 * here into a paper::Taps, let the paper core change it and copy the hit flags back, so the state
 * between taps lives in this component.
 */
#include "rules/check_tap.h"

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "paper/answer.h"
#include "rules/image_properties.h"
#include "rules/part_of_answer.h"
#include "sheet/slice169.h"

namespace crease {

namespace {
constexpr float kTapRayRange = 100.0f;

ImageProperties* FindAnswer(const Ref<Slice169>& sheet) {
    auto* s = sheet.get();
    return s ? s->gameObject().GetComponentInChildren<ImageProperties>() : nullptr;
}
}  // namespace

void CheckTap::Start() {
    if (!slice169) slice169 = gameObject().GetComponent<Slice169>();
}

int CheckTap::HalfAt(const engine::Camera& camera, const engine::Vector3& screenPoint) const {
    const auto hits =
        engine::Physics::RaycastAll(camera.ScreenPointToRay(screenPoint), kTapRayRange);
    // Hits that carry no PartOfAnswer are passed over; 0 means none was found, which Tapped counts
    // as a miss.
    for (const auto& hit : hits)
        if (const auto* half = hit.gameObject->GetComponent<PartOfAnswer>())
            return half->order == 1 ? 1 : 2;
    return 0;
}

void CheckTap::Tapped(int half) {
    if (half == 0)
        Miss();
    else
        Hit(half == 1 ? 1 : 2);
}

paper::Taps CheckTap::Taps() const {
    paper::Taps t;
    t.hitPart1 = hitPart1;
    t.hitPart2 = hitPart2;
    t.part2First = first_Part == First_Part::part2;
    return t;
}

void CheckTap::Hit(int half) {
    engine::Log::Info(half == 1 ? "Hit1" : "Hit2");
    paper::Taps t = Taps();
    const bool solved = paper::TapHalf(t, half);
    hitPart1 = t.hitPart1;
    hitPart2 = t.hitPart2;
    // Looked up again on each tap, so it follows the sheet now in slice169; without a sheet it is
    // null and the effects are skipped.
    imageProperties = FindAnswer(slice169);
    if (auto* a = imageProperties.get())
        if (auto* part = (half == 1 ? a->partOfAnswer1 : a->partOfAnswer2).get())
            part->PlayShowEffect();
    if (solved) {
        // The fold that follows shows the answer; a flash left on the sheet
        // would tint the paper as it moves.
        if (auto* a = imageProperties.get())
            for (const auto& part : {a->partOfAnswer1, a->partOfAnswer2})
                if (auto* p = part.get()) p->PutOutFlash();
        first_Part = t.part2First ? First_Part::part2 : First_Part::part1;
        engine::Log::Info("Win");
        // The sheet learns of the win through this flag; isWin stays false until the sheet calls
        // MarkCutMade.
        if (auto* s = slice169.get()) s->isSliceTap = true;
    }
}

void CheckTap::HitPart1() {
    Hit(1);
}

void CheckTap::HitPart2() {
    Hit(2);
}

void CheckTap::Miss() {
    engine::Log::Info("Miss");
    paper::Taps t = Taps();
    paper::TapMiss(t);
    hitPart1 = t.hitPart1;
    hitPart2 = t.hitPart2;
    imageProperties = FindAnswer(slice169);
}

}  // namespace crease
