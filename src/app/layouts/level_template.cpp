/*
 * Assembles the sheet template piece by piece and wires its parts together before handing back the
 * sheet component. The sheet component receives pointers to its renderers, markers and checkers,
 * while the two checkers and the outline receive a pointer back to it. Parts that are not wanted
 * at first start with their object inactive or their line renderer disabled. The markers' pictures
 * are drawn in memory by the two sprite functions, so they need no image files.
 */
#include "app/layouts/level_template.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics.h"
#include "engine/renderers.h"
#include "rules/check_tap.h"
#include "rules/win_check_slice_mode.h"
#include "save/desktop_settings.h"
#include "sheet/edge_of_selected_part.h"
#include "sheet/slice169.h"

namespace crease {

using engine::Color;
using engine::GameObject;

namespace {
constexpr Color kInk = Color::FromRGB(70, 52, 40);
constexpr Color kCutBar = Color::FromRGB(225, 72, 60);
constexpr Color kCutBarHighContrast = Color::FromRGB(0, 0, 0);
constexpr Color kHandle = Color::FromRGB(255, 250, 240);
constexpr Color kHandleRing = Color::FromRGB(225, 72, 60);
constexpr Color kPreviousCut = Color::FromRGB(120, 110, 100, 0.55f);
constexpr Color kOutline = Color::FromRGB(255, 255, 255, 0.9f);
constexpr float kHandleRadius = 0.9f;  // generous: easy to grab with a finger

engine::LineRenderer* AddLine(GameObject& o, float width, Color color) {
    auto* line = o.AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = width;
    line->startColor = line->endColor = color;
    return line;
}

// Makes one drag handle and returns it inactive. The touch sphere is wider than the drawn disc:
// the disc is 0.9 * 1.4 = 1.26 across, the sphere 1.8, so a press slightly off the disc still
// hits.
GameObject* Handle(engine::World& world, GameObject* sheet, const char* name, const char* tag) {
    GameObject* h = world.CreateObject(name, sheet);
    h->tag = tag;
    // Smaller z is nearer the viewer: the handles lie in front of the cut bar at -0.5 and the fold
    // shadow at -0.05.
    h->transform().localPosition = {0, 0, -1};
    h->AddComponent<engine::SpriteRenderer>()->sprite =
        DiscSprite(kHandleRadius * 1.4f, kHandle, kHandleRing);
    h->AddComponent<engine::SphereCollider>()->radius = kHandleRadius;
    h->SetActive(false);
    return h;
}
}  // namespace

engine::Sprite WhiteSprite() {
    // The static keeps one texture for the whole run, so later calls return a sprite on the same
    // pixels.
    static engine::TexturePtr tex = engine::MakeTexture(engine::Image(4, 4, Color::White()));
    return {tex, {1, 1}};
}

engine::Sprite DiscSprite(float diameter, Color fill, Color ring) {
    constexpr int kSize = 64;
    engine::Image img(kSize, kSize);
    const float r = kSize / 2.0f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Measured from pixel centres, hence the half. With r = 32 the fill reaches 23.04
            // pixels from the middle and the ring takes the rest.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            Color c = d < r * 0.72f ? fill : ring;
            // Alpha falls from 1 to 0 over the last pixel: at d = 31.5 it is 0.5, and from d = 32
            // outwards, so in the corners too, it is 0.
            c.a *= std::clamp(r - d, 0.0f, 1.0f);  // soft edge
            img.SetPixel(x, y, c);
        }
    return {engine::MakeTexture(std::move(img)), {diameter, diameter}};
}

Slice169* BuildLevelTemplate(engine::World& world, const LevelTemplateOptions& options) {
    GameObject* sheet = world.CreateTemplate("Slice169");
    auto* filter = sheet->AddComponent<engine::MeshFilter>();
    auto* renderer = sheet->AddComponent<engine::MeshRenderer>();
    auto* slice = sheet->AddComponent<Slice169>();
    auto* check = sheet->AddComponent<WinCheckSliceMode>();
    auto* tap = sheet->AddComponent<CheckTap>();
    slice->widthRatio = options.widthRatio;
    slice->heightRatio = options.heightRatio;
    slice->mesh = filter;
    slice->meshRenderer = renderer;
    slice->winCheckSliceMode = check;
    slice->checkTap = tap;
    check->slice169 = slice;
    tap->slice169 = slice;

    // Just in front of the sheet, behind every marker.
    GameObject* shadow = world.CreateObject("FoldShadow", sheet);
    shadow->transform().localPosition = {0, 0, -0.05f};
    slice->foldShadow = shadow->AddComponent<engine::MeshFilter>();
    shadow->AddComponent<engine::MeshRenderer>();

    GameObject* segment = world.CreateObject("LineSegment", sheet);
    slice->lineSegment = AddLine(*segment, 0.14f, kInk);
    segment->SetActive(false);

    GameObject* slicer = world.CreateObject("LineSlicer", sheet);
    GameObject* bar = world.CreateObject("Bar", slicer);
    bar->transform().localPosition = {0, 0, -0.5f};
    auto* barSprite = bar->AddComponent<engine::SpriteRenderer>();
    barSprite->sprite = WhiteSprite();
    // The setting is read once, while the template is built, and fixed into the bar's colour here.
    barSprite->color = save::DesktopSettings::HighContrast() ? kCutBarHighContrast : kCutBar;
    slice->lineSlicer = slicer;
    // Shown by the first cut: a level's first frame comes before the sheet's
    // start step, and would show the bar there as a square.
    slicer->SetActive(false);

    GameObject* start = world.CreateObject("StartPoint", sheet);
    start->AddComponent<engine::SpriteRenderer>()->sprite = DiscSprite(0.6f, kInk, kInk);
    start->SetActive(false);
    slice->startPoint = start;

    slice->p1 = Handle(world, sheet, "P1", "point1");
    slice->p2 = Handle(world, sheet, "P2", "point2");

    GameObject* previous = world.CreateObject("GiayNhan", sheet);
    slice->GiayNhan = AddLine(*previous, 0.12f, kPreviousCut);
    previous->SetActive(false);

    GameObject* edge = world.CreateObject("EdgeOfSelected", sheet);
    auto* edgeLine = AddLine(*edge, 0.12f, kOutline);
    // The renderer is disabled instead of the object, because the outline component added below
    // lives on the same object and would be switched off with it.
    edgeLine->enabled = false;
    slice->EdgeOfSelected = edgeLine;
    // One renderer: the sheet switches it on and off, the outline writes its points.
    auto* outline = edge->AddComponent<EdgeOfSelectedPart>();
    outline->slice169 = slice;
    outline->lineRenderer = edgeLine;

    // Each name is paired with the address of the checker's field, so the loop body can store the
    // new line straight into hintP1 or hintP2.
    for (auto [name, field] :
         {std::pair{"HintP1", &check->hintP1}, std::pair{"HintP2", &check->hintP2}}) {
        GameObject* hint = world.CreateObject(name, sheet);
        auto* line = AddLine(*hint, 0.18f, Color::White());
        line->enabled = false;  // shown by a hint
        *field = line;
    }
    return slice;
}

}  // namespace crease
