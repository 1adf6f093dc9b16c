#include "content/level_object.h"

#include "engine/physics.h"
#include "engine/renderers.h"
#include "engine/tween.h"
#include "rules/image_properties.h"
#include "rules/part_of_answer.h"

namespace crease::content {

namespace {
constexpr float kHalfDepth = -0.3f;  // just in front of the sheet

engine::GameObject* Half(engine::World& world, engine::GameObject* parent, const char* name,
                         engine::Image image, std::vector<engine::Vector2> outline, SheetSize sheet,
                         engine::Vector3 position) {
    engine::GameObject* half = world.CreateObject(name, parent);
    half->transform().localPosition = position;
    auto* sprite = half->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = {engine::MakeTexture(std::move(image)), {2 * sheet.W, 2 * sheet.H}};
    half->AddComponent<engine::PolygonCollider>()->points = std::move(outline);
    half->AddComponent<engine::TweenAlpha>();
    half->AddComponent<engine::TweenPosition>();
    return half;
}
}  // namespace

ImageProperties* BuildLevelDefinition(engine::World& world, const LevelDefinitionSpec& spec,
                                      LevelPictures pictures) {
    engine::GameObject* root = world.CreateTemplate("Level" + std::to_string(spec.indexOfMap));
    auto* def = root->AddComponent<ImageProperties>();
    def->indexOfMap = spec.indexOfMap;
    def->KeyWord = spec.keyword;
    def->isBrightMap = spec.isBrightMap;
    def->point1 = spec.answer.point1;
    def->point2 = spec.answer.point2();
    def->angle = spec.answer.angle;
    def->distanceWin = 1.0f;
    const engine::Vector2 size{2 * spec.sheet.W, 2 * spec.sheet.H};
    auto printed = engine::MakeTexture(std::move(pictures.printed));
    auto finished = engine::MakeTexture(std::move(pictures.finished));
    def->Image = {printed, size};
    def->BackAnswer = {finished, size};
    def->OriginalMaterial.texture = printed;

    const engine::Vector2 back = spec.answer.normal * -spec.answer.distance;
    def->spriteHalfPoint1 = Half(world, root, "Half1", std::move(pictures.half1),
                                 std::move(pictures.half1Outline), spec.sheet, {back.x, back.y, kHalfDepth});
    def->spriteHalfPoint2 = Half(world, root, "Half2", std::move(pictures.half2),
                                 std::move(pictures.half2Outline), spec.sheet, {0, 0, kHalfDepth});
    engine::GameObject* display = world.CreateObject("Display", root);
    display->AddComponent<engine::SpriteRenderer>();
    display->SetActive(false);
    def->spriteDisplay = display;
    def->point1ImagePos = {back.x, back.y, 0};
    def->point2ImagePos = {0, 0, 0};
    def->Author();
    for (auto* part : {def->partOfAnswer1.get(), def->partOfAnswer2.get()})
        if (part) part->tweenAlpha = part->gameObject().GetComponent<engine::TweenAlpha>();
    return def;
}

}  // namespace crease::content
