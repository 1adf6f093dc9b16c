/*
 * Gathers a widget's quads into one draw command with one texture. Corners go from local space
 * through the context's matrix to design space and through the root to screen pixels, and the
 * context's tint is multiplied into the colour. Nothing reaches the draw list before Submit, which
 * also attaches the clip. The context is held by reference and must outlive the batch.
 */
#include "engine/ui/quad_batch.h"

#include <algorithm>

#include "engine/ui/ui_root.h"

namespace engine::ui {

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

QuadBatch::QuadBatch(const WidgetDrawContext& ctx, TexturePtr texture) : ctx_(ctx) {
    command_.layer = ctx.layer;
    command_.depth = ctx.depth;
    command_.texture = std::move(texture);
}

void QuadBatch::AddQuad(const Rect& r, const UvRect& uv, const Color& color) {
    const Vector2 corners[4] = {
        {r.xMin, r.yMax}, {r.xMax, r.yMax}, {r.xMin, r.yMin}, {r.xMax, r.yMin}};
    AddQuad(corners, uv, color);
}

void QuadBatch::AddQuad(const Vector2 corners[4], const UvRect& uv, const Color& color) {
    const Color c = Multiply(color, ctx_.tint);
    // Invisible quads are dropped here, so a wholly transparent batch stays empty and Submit adds
    // no command.
    if (c.a <= 0.0f) return;
    const float us[4] = {uv.u0, uv.u1, uv.u0, uv.u1};
    const float vs[4] = {uv.v0, uv.v0, uv.v1, uv.v1};
    // Indices count from the vertices already stored: the second quad starts at 4 and uses 4, 5, 6
    // and 6, 5, 7.
    const int base = static_cast<int>(command_.vertices.size());
    for (int i = 0; i < 4; ++i) {
        const Vector3 d = ctx_.matrix.MultiplyPoint({corners[i].x, corners[i].y, 0});
        const Vector2 s = ctx_.root->DesignToScreen({d.x, d.y});
        command_.vertices.push_back({s.x, s.y, us[i], vs[i], c});
    }
    command_.indices.insert(command_.indices.end(),
                            {base, base + 1, base + 2, base + 2, base + 1, base + 3});
}

void QuadBatch::AddSliced(const Rect& r, const Borders& b, float borderScale, const Color& color) {
    const Texture* tex = command_.texture.get();
    if (!tex || !b.any() || tex->width() <= 0 || tex->height() <= 0) {
        AddQuad(r, {}, color);
        return;
    }
    float l = b.left * borderScale, rt = b.right * borderScale;
    float t = b.top * borderScale, bt = b.bottom * borderScale;
    // Both borders shrink by one factor so they just meet: 20 and 40 in a width of 30 become 10
    // and 20, leaving no middle column.
    if (l + rt > r.width() && l + rt > 0) {
        const float k = r.width() / (l + rt);
        l *= k;
        rt *= k;
    }
    if (t + bt > r.height() && t + bt > 0) {
        const float k = r.height() / (t + bt);
        t *= k;
        bt *= k;
    }
    const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
    const float xs[4] = {r.xMin, r.xMin + l, r.xMax - rt, r.xMax};
    const float ys[4] = {r.yMax, r.yMax - t, r.yMin + bt, r.yMin};  // top to bottom
    // Taken from the unscaled borders, because these are texture pixels: a left border of 16 in a
    // 64 pixel texture ends at 0.25 whatever borderScale is.
    const float us[4] = {0, b.left / w, 1 - b.right / w, 1};
    const float vs[4] = {0, b.top / h, 1 - b.bottom / h, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Skips cells without area, such as those of a zero border or a middle squeezed away.
            if (xs[col + 1] <= xs[col] || ys[row] <= ys[row + 1]) continue;
            AddQuad(Rect{xs[col], ys[row + 1], xs[col + 1], ys[row]},
                    {us[col], vs[row], us[col + 1], vs[row + 1]}, color);
        }
}

void QuadBatch::Submit(DrawList& out) {
    if (command_.indices.empty()) return;
    if (ctx_.clipped) {
        // Design y points up and screen y down, so yMax gives the top edge.
        const Vector2 tl = ctx_.root->DesignToScreen({ctx_.clip.xMin, ctx_.clip.yMax});
        const Vector2 br = ctx_.root->DesignToScreen({ctx_.clip.xMax, ctx_.clip.yMin});
        command_.clipped = true;
        command_.clip = {tl.x, tl.y, std::max(0.0f, br.x - tl.x), std::max(0.0f, br.y - tl.y)};
    }
    out.Add(std::move(command_));
    command_ = DrawCommand{};
}

}  // namespace engine::ui
