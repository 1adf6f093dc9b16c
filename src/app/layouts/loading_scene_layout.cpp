#include "app/layouts/loading_scene_layout.h"

#include "app/layouts/backdrop_pictures.h"
#include "engine/ui/landscape_frame.h"
#include "engine/ui/ui.h"
#include "menus/loading_scene.h"

namespace crease {

LoadingScene* BuildLoadingScene(engine::World& world) {
    namespace ui = engine::ui;
    namespace P = engine::ui::Palette;
    engine::GameObject* root = world.CreateObject("UI Root");
    root->AddComponent<ui::UIRoot>();
    auto* bg = ui::MakeObject(world, root, "Background")->AddComponent<ui::SpriteWidget>();
    bg->sprite = LoadingBackground();
    bg->size = kFullScreenPictureSize;
    // A soft wash: on a screen wider than tall it is spread over all of it.
    bg->landscape = {true, {ui::AnchorX::Stretch, ui::AnchorY::Stretch, {}}, {}, 1};
    // The title and the bar lay out on the turned frame in landscape.
    engine::GameObject* frame = ui::MakeObject(world, root, "Frame");
    frame->AddComponent<ui::LandscapeFrame>();
    auto* card = ui::MakePanel(world, frame, "TitleCard", {760, 250}, P::kCoral, {0, 300, 0});
    card->landscape = {true, {ui::AnchorX::Centre, ui::AnchorY::Middle, {0, 160}}, {}, 1};
    card->transform().localEulerAngles = {0, 0, -2};
    ui::Label* title = ui::MakeLabel(world, &card->gameObject(), "Title", "Crease", 150, P::kCard,
                                     ui::Theme::Get().bold);
    title->effectColor = {0.45f, 0.15f, 0.1f, 0.5f};
    title->effectOffset = {4, -6};

    engine::GameObject* o = world.CreateObject("LoadingScene", frame);
    o->SetActive(false);
    auto* loading = o->AddComponent<LoadingScene>();
    loading->progressSlider =
        ui::MakeProgressBar(world, o, "Progress", {720, 56}, P::kTeal, {0, -560, 0});
    loading->progressSlider->landscape = {
        true, {ui::AnchorX::Centre, ui::AnchorY::Middle, {0, -300}}, {}, 1};
    // Left-aligned, so the dots do not shift the word; the scene centres it.
    ui::Label* caption =
        ui::MakeLabel(world, o, "Caption", "", 54, P::kInk, ui::Theme::Get().regular, {0, -470, 0});
    caption->alignment = ui::HAlign::Left;
    // The scene centres it across; landscape moves it up with the bar.
    caption->landscape = {true, {ui::AnchorX::None, ui::AnchorY::Middle, {0, -220}}, {}, 1};
    loading->label = caption;
    o->SetActive(true);
    return loading;
}

}  // namespace crease
