#include "app/layouts/puzzle_maker_layout.h"

#include "engine/ui/ui.h"

namespace crease {

PuzzleMaker* BuildPuzzleMaker(engine::World& world) {
    namespace ui = engine::ui;
    namespace P = engine::ui::Palette;
    engine::GameObject* root = world.CreateObject("Puzzle Maker");
    root->SetActive(false);
    root->AddComponent<ui::UIRoot>()->sortOrder = 800;  // over the screens, under the notices
    engine::GameObject* panel = ui::MakeObject(world, root, "Panel");
    // The menus behind stay as they are, but take no press meanwhile.
    auto* shade = ui::MakeObject(world, panel, "Shade")->AddComponent<ui::SpriteWidget>();
    shade->color = {0.2f, 0.12f, 0.05f, 0.45f};
    shade->anchor = {ui::AnchorX::Stretch, ui::AnchorY::Stretch, {}};
    shade->blocksPointer = true;
    auto* card = ui::MakePanel(world, panel, "Card", {720, 200}, P::kCard);
    // Left-aligned, so the dots do not shift the word, and placed so the
    // caption with all its dots is centred, as the loading scene's is.
    ui::Label* caption = ui::MakeLabel(world, &card->gameObject(), "Caption", "", 54, P::kInk,
                                       ui::Theme::Get().regular, {-150, 0, 0});
    caption->alignment = ui::HAlign::Left;
    panel->SetActive(false);
    auto* maker = root->AddComponent<PuzzleMaker>();
    maker->panel = panel;
    maker->label = caption;
    root->SetActive(true);
    return maker;
}

}  // namespace crease
