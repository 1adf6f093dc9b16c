// Collects the quads of one widget into a draw command in screen pixels.
#pragma once

#include "engine/draw_list.h"
#include "engine/texture.h"
#include "engine/ui/rect.h"
#include "engine/ui/widget.h"

namespace engine::ui {

// Nine-slice borders, in texture pixels.
struct Borders {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool any() const { return left > 0 || right > 0 || top > 0 || bottom > 0; }
    bool operator==(const Borders&) const = default;
};

// Texture coordinates: u right, v down, 0..1.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

Color Multiply(const Color& a, const Color& b);

class QuadBatch {
  public:
    QuadBatch(const WidgetDrawContext& ctx, TexturePtr texture);
    // A rectangle of the widget's local space.
    void AddQuad(const Rect& local, const UvRect& uv, const Color& color);
    // Four local corners: top left, top right, bottom left, bottom right.
    void AddQuad(const Vector2 corners[4], const UvRect& uv, const Color& color);
    // A nine-sliced rectangle: the borders keep their size (texture pixels
    // times borderScale design units), the middle stretches. Borders shrink
    // together when the rectangle is smaller than they are.
    void AddSliced(const Rect& local, const Borders& borders, float borderScale,
                   const Color& color);
    bool empty() const { return command_.indices.empty(); }
    void Submit(DrawList& out);

  private:
    const WidgetDrawContext& ctx_;
    DrawCommand command_;
};

}  // namespace engine::ui
