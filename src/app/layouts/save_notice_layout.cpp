/*
 * Builds the save notice once and returns the existing one on later calls. The card starts hidden
 * under an active root, so the SaveNotice component can run while nothing is shown.
 */
#include "app/layouts/save_notice_layout.h"

#include "engine/ui/ui.h"

namespace crease {

SaveNotice* BuildSaveNotice(engine::World& world) {
    if (SaveNotice::instance) return SaveNotice::instance;
    namespace ui = engine::ui;
    namespace P = engine::ui::Palette;
    engine::GameObject* root = world.CreateObject("Save Notice");
    // Inactive until panel and label are set, so SaveNotice starts with both pointers in place.
    root->SetActive(false);
    root->AddComponent<ui::UIRoot>()->sortOrder = 1000;  // over every screen and dialog
    auto* card = ui::MakePanel(world, root, "Card", {980, 130}, P::kInk);
    card->anchor = {ui::AnchorX::Centre, ui::AnchorY::Bottom, {0, 200}};
    ui::Label* text = ui::MakeLabel(world, &card->gameObject(), "Text", "", 46, P::kCard);
    text->maxWidth = 920;
    card->gameObject().SetActive(false);
    auto* notice = root->AddComponent<SaveNotice>();
    notice->panel = &card->gameObject();
    notice->label = text;
    root->SetActive(true);
    return notice;
}

}  // namespace crease
