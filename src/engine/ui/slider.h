// A horizontal bar showing a value from 0 to 1 (the loading bar): a track
// over the whole rectangle and a fill from its left end.
#pragma once

#include "engine/texture.h"
#include "engine/ui/quad_batch.h"
#include "engine/ui/widget.h"

namespace engine::ui {

class Slider : public Widget {
    CREASE_COMPONENT(Slider, Widget)
  public:
    float value = 0;     // clamped to 0..1 when drawn
    Sprite trackSprite;  // none: plain colour
    Borders trackBorder;
    Color trackColor{0, 0, 0, 0.15f};
    Sprite fillSprite;
    Borders fillBorder;
    Color fillColor = Color::White();
    float fillInset = 6;  // design units between the track's edge and the fill
    float borderScale = 1;

    // The fill's rectangle for the current value (empty at 0).
    Rect FillRect() const;
    void DrawWidget(const WidgetDrawContext& ctx, DrawList& out) const override;
};

}  // namespace engine::ui
