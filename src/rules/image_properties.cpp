/*
 * Readies a level's two half-pictures on the definition, then binds a copy in play to the sheet
 * above it. Author creates any missing PartOfAnswer and can be repeated; Start does nothing unless
 * a parent carries a Slice169.
 */
#include "rules/image_properties.h"

#include "rules/part_of_answer.h"
#include "sheet/slice169.h"

namespace crease {

namespace {
Ref<PartOfAnswer> PrepareHalf(engine::GameObject* half, int order) {
    auto* part = half->GetComponent<PartOfAnswer>();
    if (!part) part = half->AddComponent<PartOfAnswer>();
    part->order = order;
    half->SetActive(true);
    // Alpha 0 hides the half while its object stays active, until something changes its colour.
    if (auto* sprite = half->GetComponent<engine::SpriteRenderer>()) sprite->color = {1, 1, 1, 0};
    return part;
}
}  // namespace

void ImageProperties::Author() {
    if (auto* half = spriteHalfPoint1.get()) partOfAnswer1 = PrepareHalf(half, 1);
    if (auto* half = spriteHalfPoint2.get()) partOfAnswer2 = PrepareHalf(half, 2);
}

void ImageProperties::Start() {
    slice169 = gameObject().GetComponentInParent<Slice169>();
    Slice169* sheet = slice169.get();
    if (!sheet) return;
    if (auto* renderer = sheet->meshRenderer.get()) renderer->material = OriginalMaterial;
    if (auto* display = spriteDisplay.get())
        if (auto* sprite = display->GetComponent<engine::SpriteRenderer>())
            sprite->sprite = BackAnswer;
    sheet->imageProperties = this;
}

}  // namespace crease
