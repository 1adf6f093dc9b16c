/*
 * Fetches a picture over several frames, then draws it as a corner button on each GUI pass and
 * opens an address when it is pressed. SetupCrossPromotion stores the settings and starts the
 * DownloadImage routine, which ends by setting TextureLoaded; OnGUI draws only when that texture
 * exists and canShow is set. Each pass also moves or hides the invisible press widget, so that it
 * matches what was drawn.
 */
#include "services/zk_promo.h"

#include <memory>

#include "engine/log.h"
#include "engine/media.h"
#include "engine/services.h"
#include "engine/ui/ui_root.h"
#include "engine/world.h"
#include "services/singleton.h"

namespace services {

// Here y grows downward from the top edge. On a 1920 by 1080 screen a 200 by 100 button at
// BottomRight gets x = 1920 - 200 - 10 = 1710 and y = 1080 - 100 - 10 = 970.
engine::Rect PromotionRect(CrossPromotionPosition position, engine::Vector2 size, int screenWidth,
                           int screenHeight) {
    const float W = static_cast<float>(screenWidth), H = static_cast<float>(screenHeight);
    float x = 0, y = 0;
    switch (position) {
        case CrossPromotionPosition::TopLeft:
            x = 10;
            y = 10;
            break;
        case CrossPromotionPosition::BottomLeft:
            x = 10;
            y = H - size.y - 10;
            break;
        case CrossPromotionPosition::TopRight:
            x = W - size.x - 10;
            y = 10;
            break;
        case CrossPromotionPosition::BottomRight:
            x = W - size.x - 10;
            y = H - size.y - 10;
            break;
    }
    return {x, y, size.x, size.y};
}

ZKPROMO* ZKPROMO::instance = nullptr;

ZKPROMO::~ZKPROMO() {
    UnregisterSingleton(this);
}
void ZKPROMO::Awake() {
    // Without a successful registration pressRoot_ stays null, and PlacePressArea then returns at
    // once.
    if (RegisterSingleton(this)) BuildPressArea();
}

void ZKPROMO::BuildPressArea() {
    engine::World& w = world();
    pressRoot_ = w.CreateObject("PromotionPress", &gameObject());
    pressRoot_->AddComponent<engine::ui::UIRoot>()->sortOrder = kPressRootOrder;
    engine::GameObject* area = w.CreateObject("PromotionPressArea", pressRoot_);
    pressWidget_ = area->AddComponent<engine::ui::Widget>();
    area->AddComponent<PromotionPressArea>()->promotion = this;
    pressRoot_->SetActive(false);  // until the picture is drawn
}

void ZKPROMO::PlacePressArea(const engine::Rect* drawn) {
    if (!pressRoot_) return;
    // A full-screen overlay that holds the pointer is drawn over the picture.
    if (engine::GUI::PointerCaptured()) drawn = nullptr;
    if (drawn) {
        const auto* root = pressRoot_->GetComponent<engine::ui::UIRoot>();
        // Screen pixels are divided by the root's scale to get design units: at scale 2 a 200 by
        // 100 picture needs a 100 by 50 widget. The widget is placed by its centre, so a picture
        // at (1710, 970) is converted from the point (1810, 1020).
        const float scale = root->scale();
        const engine::Vector2 centre = root->ScreenToDesign(
            {drawn->x + drawn->width / 2, drawn->y + drawn->height / 2});
        pressWidget_->size = {drawn->width / scale, drawn->height / scale};
        pressWidget_->transform().localPosition = {centre.x, centre.y, 0};
    }
    // This runs on every GUI pass, so the root is switched only when its state really changes.
    if (pressRoot_->activeSelf() != (drawn != nullptr)) pressRoot_->SetActive(drawn != nullptr);
}

void PromotionPressArea::OnPointerUp(const engine::ui::PointerEvent& e) {
    auto* widget = gameObject().GetComponent<engine::ui::Widget>();
    // The release must still lie on the widget; a press that is dragged off the picture and let go
    // elsewhere opens nothing.
    if (promotion && widget && widget->ContainsDesignPoint(e.design)) promotion->Clicked();
}

void ZKPROMO::Clicked() {
    engine::CurrentPlatform().OpenURL(CrossPromotionUrl);
}
void ZKPROMO::OnDestroy() {
    UnregisterSingleton(this);
}

void ZKPROMO::SetupCrossPromotion(std::string clickUrl, std::string imageUrl,
                                  engine::Vector2 buttonSize, CrossPromotionPosition corner) {
    CrossPromotionUrl = std::move(clickUrl);
    ImageUrl = std::move(imageUrl);
    size = buttonSize;
    position = corner;
    LoadImage();
}

void ZKPROMO::LoadImage() {
    // Both addresses are needed, since a picture without a click address would be a dead button.
    // Returning here leaves an earlier texture in place.
    if (ImageUrl.empty() || CrossPromotionUrl.empty()) return;
    if (!HttpDownloadsAvailable()) {
        engine::Log::Info("Promotion image not downloaded: built without libcurl");
        return;
    }
    StartRoutine(DownloadImage(ImageUrl));
}

// The address is taken by value so that the coroutine holds its own copy; ImageUrl may be
// overwritten while this routine is suspended.
engine::Routine ZKPROMO::DownloadImage(std::string address) {
    // Owned by this routine: destroying the component cancels the transfer.
    auto download = std::make_unique<HttpDownload>(address, downloadLimits);
    while (!download->finished()) co_await engine::WaitFrame();

    if (!download->succeeded()) {
        engine::Log::Warning("Promotion image " + address + ": " + download->error());
        co_return;
    }
    // Checked and decoded off the main loop; owned by this routine like the transfer.
    auto decode = std::make_unique<BackgroundPictureDecode>(engine::Media::Codec(),
                                                            download->body(), pictureLimits);
    // The transfer is dropped before the wait, so it is not held through the frames spent
    // decoding.
    download.reset();
    while (!decode->finished()) co_await engine::WaitFrame();
    std::optional<engine::Image>& image = decode->image();
    // A missing image and one without pixels are both refused before a texture is made, so a
    // picture loaded earlier stays on screen.
    if (!image || image->empty()) {
        engine::Log::Warning("Promotion image " + address + " is refused: " + decode->error());
        co_return;
    }
    TextureLoaded = engine::MakeTexture(std::move(*image));
}

void ZKPROMO::OnGUI() {
    if (!canShow || !TextureLoaded) {
        // With nothing drawn, the press widget must go too, or it would take presses meant for the
        // widgets below it.
        PlacePressArea(nullptr);
        return;
    }
    // The shared button style: every later GUI button uses this picture too.
    engine::GUIStyle& style = engine::GUI::skin().button;
    // All three states share the picture, so it does not change under the pointer or while
    // pressed.
    style.normal.background = style.hover.background = style.active.background = TextureLoaded;
    const engine::Rect rect =
        PromotionRect(position, size, world().screen.width, world().screen.height);
    // The press area takes the press first; the button still answers one
    // that no widget took.
    if (engine::GUI::Button(rect)) Clicked();
    PlacePressArea(&rect);
}

}  // namespace services
