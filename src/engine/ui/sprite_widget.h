// A picture in a widget's rectangle: plain, nine-sliced (panels, buttons) or
// kept to its aspect ratio (level pictures), with an optional drop shadow.
#pragma once

#include "engine/texture.h"
#include "engine/ui/quad_batch.h"
#include "engine/ui/widget.h"

namespace engine::ui {

// A soft shadow painted under the widget: the shadow sprite, nine-sliced, over
// the widget's rectangle grown by `spread` and moved by `offset`.
struct DropShadow {
    Sprite sprite;
    Borders border;
    float spread = 0;
    Vector2 offset{0, -10};
    Color color{0, 0, 0, 0.22f};
    float borderScale = 1.0f;
};

class SpriteWidget : public Widget {
    CREASE_COMPONENT(SpriteWidget, Widget)
  public:
    Sprite sprite;                // no texture: a plain coloured rectangle
    Borders border;               // nine-slice borders in texture pixels; none: stretched
    float borderScale = 1.0f;     // design units per border pixel
    bool preserveAspect = false;  // fit the picture inside the rectangle
    // Shows the left part only (0..1); a sliced sprite keeps its end caps.
    float fillAmount = 1.0f;
    DropShadow shadow;

    // Size = the sprite's own size.
    void MakeNativeSize() { size = sprite.size; }
    // The rectangle the picture covers (smaller than LocalRect with preserveAspect).
    Rect PictureRect() const;
    Rect PaintRect() const override;
    void DrawWidget(const WidgetDrawContext& ctx, DrawList& out) const override;
};

// A plain white picture, for untextured quads.
const TexturePtr& WhiteTexture();

}  // namespace engine::ui
