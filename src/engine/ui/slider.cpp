/*
 * Draws a nine-sliced track and then, over it, a fill whose width follows the value. FillRect
 * works out the fill, and DrawWidget leaves it out when that rectangle is empty.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/ui/sprite_widget.h"

namespace engine::ui {

Rect Slider::FillRect() const {
    const Rect inner = LocalRect().Inset(fillInset);
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (v <= 0 || inner.empty()) return {inner.xMin, inner.yMin, inner.xMin, inner.yMax};
    // A sliced fill never gets narrower than its two end caps.
    const float caps = std::min(inner.width(), (fillBorder.left + fillBorder.right) * borderScale);
    // With an inner width of 200 and caps of 40, a value of 0.1 gives 40 instead of 20, and 0.5
    // gives 100.
    return {inner.xMin, inner.yMin, inner.xMin + std::max(caps, inner.width() * v), inner.yMax};
}

void Slider::DrawWidget(const WidgetDrawContext& ctx, DrawList& out) const {
    QuadBatch track(ctx, trackSprite.texture ? trackSprite.texture : WhiteTexture());
    track.AddSliced(LocalRect(), trackBorder, borderScale, Multiply(trackColor, color));
    track.Submit(out);
    const Rect fill = FillRect();
    if (fill.empty()) return;
    QuadBatch bar(ctx, fillSprite.texture ? fillSprite.texture : WhiteTexture());
    bar.AddSliced(fill, fillBorder, borderScale, Multiply(fillColor, color));
    bar.Submit(out);
}

}  // namespace engine::ui
