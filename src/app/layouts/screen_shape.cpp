/*
 * Works out how large the camera must show the sheet, and from that the sheet's width in pixels
 * and the width its pictures are made at. CameraFit sets the size on its own camera each frame;
 * SheetSpace reads the main camera's size to scale UI that points at the sheet. Screens no wider
 * than tall keep the game controller's rule.
 */
#include "app/layouts/screen_shape.h"

#include <algorithm>

#include "content/level_library.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/ui/ui_root.h"
#include "engine/world.h"
#include "rules/game.h"

namespace crease {

float CameraSizeFor(int w, int h, float halfW, float halfH) {
    if (w <= 0 || h <= 0 || halfW <= 0 || halfH <= 0) return Game::OrthographicSizeFor(w, h);
    if (w <= h) return Game::OrthographicSizeFor(w, h);
    using engine::ui::UIRoot;
    // The screen in landscape-frame units.
    const float k = std::min(w / UIRoot::kLandscapeWidth, h / UIRoot::kLandscapeHeight);
    const float frameW = w / k, frameH = h / k;
    const float aspect = halfW / halfH;
    // On 1920 x 1080 with half sizes 9 and 12, the height limit is 1069.2 and the column limit 960
    // / 0.75 = 1280, so the sheet gets 1069.2 and the camera size is about 12.12.
    const float sheetH =
        std::min(kLandscapeSheetHeightShare * frameH, (frameW - 2 * kLandscapeSideColumn) / aspect);
    return halfH * frameH / std::max(sheetH, 1.0f);
}

float SheetPixelWidth(int w, int h, float halfW, float halfH) {
    const float size = CameraSizeFor(w, h, halfW, halfH);
    return size > 0 ? 2 * halfW * static_cast<float>(h) / (2 * size) : 0.0f;
}

int PictureWidthFor(int w, int h, float halfW, float halfH) {
    return w > h ? content::PictureWidthForSheet(SheetPixelWidth(w, h, halfW, halfH))
                 : content::PictureWidthForScreen(w);
}

void CameraFit::Update() {
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (!camera) return;
    const engine::Screen& s = world().screen;
    camera->orthographicSize = CameraSizeFor(s.width, s.height, sheetHalfWidth, sheetHalfHeight);
    // The width chosen at the start holds until the screen changes size.
    const bool resized = fittedWidth_ > 0 && (s.width != fittedWidth_ || s.height != fittedHeight_);
    // Stored only after the comparison above; the initial zero keeps the first frame from counting
    // as a resize.
    fittedWidth_ = s.width;
    fittedHeight_ = s.height;
    if (pictureWidth && resized)
        pictureWidth->store(PictureWidthFor(s.width, s.height, sheetHalfWidth, sheetHalfHeight));
}

void SheetSpace::Update() {
    const auto* root = gameObject().GetComponentInParent<engine::ui::UIRoot>();
    const engine::Camera* camera = world().mainCamera();
    engine::Vector3& scale = transform().localScale;
    if (!root || !camera || !root->Landscape() || camera->orthographicSize <= 0) {
        scale = {1, 1, 1};
        return;
    }
    const float pixelsPerWorldUnit = world().screen.height / (2 * camera->orthographicSize);
    const float designPerWorldUnit = pixelsPerWorldUnit / root->scale();
    // The scale the frame already gives this object is divided out, so it does not count twice.
    const float k =
        designPerWorldUnit / kPortraitDesignPerWorldUnit / root->FrameScaleOf(gameObject());
    scale = {k, k, 1};
}

}  // namespace crease
