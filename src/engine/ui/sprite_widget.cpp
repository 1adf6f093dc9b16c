/*
 * Draws a picture, or a plain white quad tinted by the colour, with an optional shadow beneath.
 * PictureRect fits the picture into the widget, then DrawWidget cuts it from the right by
 * fillAmount. The shadow is submitted first so that it lies behind.
 */
#include "engine/ui/sprite_widget.h"

#include <algorithm>

namespace engine::ui {

// Built on the first call and shared by later ones.
const TexturePtr& WhiteTexture() {
    static const TexturePtr white = MakeTexture(Image(4, 4, Color::White()));
    return white;
}

Rect SpriteWidget::PictureRect() const {
    Rect r = LocalRect();
    const Texture* tex = sprite.texture.get();
    if (!preserveAspect || !tex || tex->width() <= 0 || tex->height() <= 0) return r;
    const float aspect = static_cast<float>(tex->width()) / static_cast<float>(tex->height());
    const Vector2 c = r.center();
    float w = r.width(), h = r.height();
    // Shrinks whichever side is too long: a square texture in 200 by 100 becomes 100 by 100,
    // centred. The tiny minimum avoids dividing by a zero height.
    if (w / std::max(h, 1e-6f) > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    return Rect::FromCenter(c, {w, h});
}

Rect SpriteWidget::PaintRect() const {
    Rect r = LocalRect();
    if (shadow.sprite) r = r.Union(r.Inset(-shadow.spread).Offset(shadow.offset));
    return r;
}

void SpriteWidget::DrawWidget(const WidgetDrawContext& ctx, DrawList& out) const {
    Rect r = PictureRect();
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f || r.empty()) return;
    const bool sliced = border.any() && sprite.texture;
    if (shadow.sprite && shadow.color.a > 0) {
        // The shadow is cut to the same share, so it does not stick out past a partly filled
        // picture.
        Rect s = r;
        if (fill < 1.0f) s.xMax = s.xMin + s.width() * fill;
        QuadBatch batch(ctx, shadow.sprite.texture);
        Color c = shadow.color;
        c.a *= color.a;
        batch.AddSliced(s.Inset(-shadow.spread).Offset(shadow.offset), shadow.border,
                        shadow.borderScale, c);
        batch.Submit(out);
    }
    QuadBatch batch(ctx, sprite.texture ? sprite.texture : WhiteTexture());
    if (sliced) {
        if (fill < 1.0f) {
            // A sliced picture keeps room for both end caps, unless the whole rectangle is
            // narrower than they are.
            const float minWidth = std::min(r.width(), (border.left + border.right) * borderScale);
            r.xMax = r.xMin + std::max(minWidth, r.width() * fill);
        }
        batch.AddSliced(r, border, borderScale, color);
    } else {
        UvRect uv;
        if (fill < 1.0f) {
            // Width and u are cut alike, so the picture is cropped rather than squeezed: at 0.25
            // the left quarter shows at its normal scale.
            r.xMax = r.xMin + r.width() * fill;
            uv.u1 = fill;
        }
        batch.AddQuad(r, uv, color);
    }
    batch.Submit(out);
}

}  // namespace engine::ui
