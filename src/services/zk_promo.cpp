#include "services/zk_promo.h"

#include <memory>

#include "engine/log.h"
#include "engine/media.h"
#include "engine/services.h"
#include "engine/world.h"
#include "services/singleton.h"

namespace services {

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
    RegisterSingleton(this);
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
    if (ImageUrl.empty() || CrossPromotionUrl.empty()) return;
    StartRoutine(DownloadImage(ImageUrl));
}

engine::Routine ZKPROMO::DownloadImage(std::string address) {
    // Owned by this routine: destroying the component cancels the transfer.
    auto download = std::make_unique<HttpDownload>(address, downloadLimits);
    while (!download->finished()) co_await engine::WaitFrame();

    if (!download->succeeded()) {
        engine::Log::Warning("Promotion image " + address + ": " + download->error());
        co_return;
    }
    engine::ImageCodec* codec = engine::Media::Codec();
    std::string error = "no picture decoder installed";
    std::optional<engine::Image> image =
        codec ? codec->Decode(download->body(), &error) : std::nullopt;
    if (!image || image->empty()) {
        engine::Log::Warning("Promotion image " + address + " is not a picture: " + error);
        co_return;
    }
    TextureLoaded = engine::MakeTexture(std::move(*image));
}

void ZKPROMO::OnGUI() {
    if (!canShow || !TextureLoaded) return;
    // The shared button style: every later GUI button uses this picture too.
    engine::GUIStyle& style = engine::GUI::skin().button;
    style.normal.background = style.hover.background = style.active.background = TextureLoaded;
    const engine::Rect rect =
        PromotionRect(position, size, world().screen.width, world().screen.height);
    if (engine::GUI::Button(rect)) engine::CurrentPlatform().OpenURL(CrossPromotionUrl);
}

}  // namespace services
