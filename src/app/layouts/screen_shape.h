// Where the sheet goes on a screen of any shape.
//
// Portrait (not wider than tall): the game controller's camera rule, which
// keeps the sheet in the middle with the HUD in the bands above and below.
// Landscape: the HUD moves to the sides, so the sheet takes the height, less
// a thin margin, unless the side columns would then be narrower than the
// HUD needs (nearly square windows); then the columns keep their width and
// the sheet shrinks. docs/screen-shapes.md explains the rule.
#pragma once

#include <atomic>
#include <memory>

#include "engine/component.h"

namespace crease {

// Of the landscape layouts, in units of the landscape frame (1920 x 1080
// turned design units, see engine/ui/landscape_frame.h).
inline constexpr float kLandscapeSheetHeightShare = 0.99f;  // of the screen's height
inline constexpr float kLandscapeSideColumn = 480.0f;       // each side, at least
// Root design units per world unit where the camera shows 19.224 world units
// above the centre: every portrait screen at most 9:16 tall, for which the
// in-level screens place what points at the sheet.
inline constexpr float kPortraitDesignPerWorldUnit = 1920.0f / (2 * 19.224f);

// The camera's orthographic size (half the visible height, world units) for
// a screen, given the sheet's half width and half height in world units.
float CameraSizeFor(int screenWidth, int screenHeight, float sheetHalfWidth, float sheetHalfHeight);
// The sheet's width on that screen, in pixels.
float SheetPixelWidth(int screenWidth, int screenHeight, float sheetHalfWidth,
                      float sheetHalfHeight);

// The width of the staged pictures that suit the sheet on that screen.
int PictureWidthFor(int screenWidth, int screenHeight, float sheetHalfWidth, float sheetHalfHeight);

// On the camera's object: refits the camera every frame, so a resized
// window or a turned phone shows the sheet in its new place at once. The
// sheet's world coordinates do not change, so a cut, a fold and a finger
// held on the sheet carry over. When the screen changes size it also sets
// `pictureWidth` (when set) to the width the next level's pictures are made
// at for the new size.
class CameraFit : public engine::Component {
    CREASE_COMPONENT(CameraFit, engine::Component)
  public:
    float sheetHalfWidth = 9;
    float sheetHalfHeight = 12;
    std::shared_ptr<std::atomic<int>> pictureWidth;
    void Update() override;

  private:
    int fittedWidth_ = 0, fittedHeight_ = 0;  // the screen of the frame before
};

// On a UI object whose children point at places on the sheet (laid out with
// kPortraitDesignPerWorldUnit): scales them so they keep pointing there when
// the camera shows the sheet larger, as on a landscape screen.
class SheetSpace : public engine::Component {
    CREASE_COMPONENT(SheetSpace, engine::Component)
  public:
    void Update() override;
};

}  // namespace crease
