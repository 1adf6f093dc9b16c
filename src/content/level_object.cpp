/*
 * Builds one level's template object from its answer geometry, and fills or empties its pictures
 * as separate steps. The template is a root with two half-pictures, a hidden display object and
 * two flash meshes, all cut or placed by the same answer lines. BuildLevelDefinition runs first
 * and leaves the sprites blank; ApplyLevelPictures then turns composed images into textures and
 * hangs them on that template. ReleaseLevelPictures takes the textures off again but keeps the
 * objects, so pictures can be applied anew.
 */
#include "content/level_object.h"

#include <utility>
#include <vector>

#include "engine/physics.h"
#include "engine/renderers.h"
#include "engine/tween.h"
#include "rules/image_properties.h"
#include "rules/part_of_answer.h"

namespace crease::content {

namespace {
constexpr float kHalfDepth = -0.3f;  // just in front of the sheet
constexpr float kFlashDepth = -0.25f;  // between the sheet and the half-pictures

// The outline is in sheet coordinates and becomes the collider's points in the half's own space,
// so the tappable area moves along with the half. The sprite stays without a picture until
// ApplyLevelPictures runs.
engine::GameObject* Half(engine::World& world, engine::GameObject* parent, const char* name,
                         std::vector<engine::Vector2> outline, engine::Vector3 position) {
    engine::GameObject* half = world.CreateObject(name, parent);
    half->transform().localPosition = position;
    half->AddComponent<engine::SpriteRenderer>();
    half->AddComponent<engine::PolygonCollider>()->points = std::move(outline);
    half->AddComponent<engine::TweenAlpha>();
    half->AddComponent<engine::TweenPosition>();
    return half;
}

// The flash of a tapped half: its part of the sheet, in the sheet's own
// place (the half-picture itself lies off it until the win), in front of the
// paper and invisible until tapped.
engine::GameObject* Flash(engine::World& world, engine::GameObject* parent, const char* name,
                          const std::vector<engine::Vector2>& outline) {
    engine::GameObject* flash = world.CreateObject(name, parent);
    flash->transform().localPosition = {0, 0, kFlashDepth};
    std::vector<engine::Vector3> points;
    for (const engine::Vector2& p : outline) points.push_back({p.x, p.y, 0});
    std::vector<int> triangles;  // the outline is convex: a fan
    // Every triangle shares corner 0: five corners give (0,1,2), (0,2,3) and (0,3,4). With fewer
    // than three points the loop adds nothing and the mesh stays empty.
    for (int k = 1; k + 1 < static_cast<int>(points.size()); ++k)
        triangles.insert(triangles.end(), {0, k, k + 1});
    engine::Mesh& mesh = flash->AddComponent<engine::MeshFilter>()->mesh;
    mesh.SetVertices(points);
    mesh.SetTriangles(triangles);
    flash->AddComponent<engine::MeshRenderer>()->material.color = {1, 1, 1, 0};
    flash->AddComponent<engine::TweenAlpha>();
    return flash;
}
}  // namespace

ImageProperties* BuildLevelDefinition(engine::World& world, const LevelDefinitionSpec& spec) {
    engine::GameObject* root = world.CreateTemplate("Level" + std::to_string(spec.indexOfMap));
    auto* def = root->AddComponent<ImageProperties>();
    def->indexOfMap = spec.indexOfMap;
    def->KeyWord = spec.keyword;
    def->isBrightMap = spec.isBrightMap;
    def->SetPoint1(spec.answer.point1);
    def->SetPoint2(spec.answer.point2());
    def->angle = spec.answer.angle;
    def->distanceWin = 1.0f;
    const engine::Vector2 back = spec.answer.normal * -spec.answer.distance;
    // Both halves are cut at the same limit, the full fold distance, one keeping what lies below
    // it and the other what lies above, so their outlines share one edge and together cover the
    // sheet.
    def->spriteHalfPoint1 =
        Half(world, root, "Half1", ClipSheet(spec.sheet, spec.answer, spec.answer.distance, true),
             {back.x, back.y, kHalfDepth});
    def->spriteHalfPoint2 =
        Half(world, root, "Half2", ClipSheet(spec.sheet, spec.answer, spec.answer.distance, false),
             {0, 0, kHalfDepth});
    engine::GameObject* display = world.CreateObject("Display", root);
    display->AddComponent<engine::SpriteRenderer>();
    display->SetActive(false);
    def->spriteDisplay = display;
    // The same places as the two halves above, but at depth 0. A change to where a half lies has
    // to be made in both.
    def->point1ImagePos = {back.x, back.y, 0};
    def->point2ImagePos = {0, 0, 0};
    def->Author();
    // The tapped halves: beyond answer line 1 and beyond answer line 2.
    engine::GameObject* flash1 =
        Flash(world, root, "Flash1", ClipSheet(spec.sheet, spec.answer, 0, true));
    // The flashes leave out the strip between the lines: flash 1 ends at distance 0 and flash 2
    // begins at the fold distance.
    engine::GameObject* flash2 =
        Flash(world, root, "Flash2", ClipSheet(spec.sheet, spec.answer, spec.answer.distance, false));
    for (auto [part, flash] : {std::pair{def->partOfAnswer1.get(), flash1},
                               std::pair{def->partOfAnswer2.get(), flash2}})
        if (part) {
            // The part gets pointers to components owned by the flash object. A part that is null
            // is skipped, and its flash then stays at alpha 0.
            part->flash = flash->GetComponent<engine::MeshRenderer>();
            part->tweenAlpha = flash->GetComponent<engine::TweenAlpha>();
        }
    return def;
}

// Takes the pictures by value because their pixels are moved into textures one after another.
// Whatever reads an image has to come before the line that moves it.
void ApplyLevelPictures(ImageProperties& def, SheetSize sheet, LevelPictures pictures) {
    const engine::Vector2 size{2 * sheet.W, 2 * sheet.H};
    // Far folds measured beforehand count only if they were measured for exactly these two answer
    // points. Otherwise they are measured here from the pixels, which is why this step precedes
    // the first MakeTexture.
    if (const auto& far = pictures.farFolds;
        far && far->point1 == def.solution.point1 && far->point2 == def.solution.point2) {
        def.solution.farFoldShowsPicture[0] = far->showsPicture[0];
        def.solution.farFoldShowsPicture[1] = far->showsPicture[1];
    } else {
        def.MeasureFarFolds(pictures.printed, pictures.finished, sheet.W, sheet.H);
    }
    auto printed = engine::MakeTexture(std::move(pictures.printed));
    def.Image = {printed, size};
    // The finished picture's own pixels are read by nobody once drawn: the
    // screens that show it small have their copies. The printed one's are
    // (the folded strip takes its paper-back colour from them).
    auto finished = engine::MakeTexture(std::move(pictures.finished));
    finished->SetDrawnOnly(true);
    def.BackAnswer = {finished, size};
    // An empty image means that no smaller copy was made, and the full sprite stands in for it. A
    // copy keeps the full size in world units, so fewer pixels cover the same area.
    auto copy = [&](engine::Image image, const engine::Sprite& full) {
        return image.empty() ? full : engine::Sprite{engine::MakeTexture(std::move(image)), size};
    };
    def.CompletedPicture = copy(std::move(pictures.completed), def.BackAnswer);
    def.HintPicture = copy(std::move(pictures.hint), def.BackAnswer);
    def.OfferPicture = copy(std::move(pictures.offer), def.Image);
    def.OriginalMaterial.texture = printed;
    // The half-pictures are only drawn: in a window they live in video memory alone.
    auto put = [&](const Ref<engine::GameObject>& half, engine::Image image) {
        if (auto* o = half.get())
            if (auto* sprite = o->GetComponent<engine::SpriteRenderer>()) {
                auto texture = engine::MakeTexture(std::move(image));
                texture->SetDrawnOnly(true);
                sprite->sprite = {texture, size};
            }
    };
    put(def.spriteHalfPoint1, std::move(pictures.half1));
    put(def.spriteHalfPoint2, std::move(pictures.half2));
}

// The printed and finished textures are each held in several places, for instance Image and
// OriginalMaterial, so all of them are cleared together. The far-fold results in def.solution are
// left as they are.
void ReleaseLevelPictures(ImageProperties& def) {
    def.Image = {};
    def.BackAnswer = {};
    def.CompletedPicture = {};
    def.HintPicture = {};
    def.OfferPicture = {};
    def.OriginalMaterial.texture = nullptr;
    for (const Ref<engine::GameObject>* half : {&def.spriteHalfPoint1, &def.spriteHalfPoint2})
        if (auto* o = half->get())
            if (auto* sprite = o->GetComponent<engine::SpriteRenderer>()) sprite->sprite = {};
}

}  // namespace crease::content
