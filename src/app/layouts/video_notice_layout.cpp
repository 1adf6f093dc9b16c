/*
 * Builds the video notice as a hidden card near the bottom of its own UI root, or hands back the
 * one that already exists.
 */
#include "app/layouts/video_notice_layout.h"

#include "engine/ui/ui.h"

namespace crease {

VideoNotice* BuildVideoNotice(engine::World& world) {
    if (VideoNotice::instance) return VideoNotice::instance;
    namespace ui = engine::ui;
    namespace P = engine::ui::Palette;
    engine::GameObject* root = world.CreateObject("Video Notice");
    // Inactive until the end, so the notice has its panel and label before its object becomes
    // active.
    root->SetActive(false);
    root->AddComponent<ui::UIRoot>()->sortOrder = 900;  // over the screens, under the save notice
    auto* card = ui::MakePanel(world, root, "Card", {900, 120}, P::kInk);
    card->anchor = {ui::AnchorX::Centre, ui::AnchorY::Bottom, {0, 360}};
    card->blocksPointer = false;
    ui::Label* text = ui::MakeLabel(world, &card->gameObject(), "Text", "", 44, P::kCard);
    text->maxWidth = 840;
    // Hidden on its own, so activating the root shows no empty card.
    card->gameObject().SetActive(false);
    auto* notice = root->AddComponent<VideoNotice>();
    notice->panel = &card->gameObject();
    notice->label = text;
    root->SetActive(true);
    return notice;
}

}  // namespace crease
