// Scales a picture down by averaging the area each new pixel covers (in
// premultiplied alpha, so transparent pixels lend no colour to the edges).
// Edges come out as a vector renderer's coverage antialiasing would draw them
// at the smaller size; a bilinear lookup would skip source pixels instead.
#pragma once

#include "engine/texture.h"

namespace crease::content {

// `src` resized to width x height (straight alpha in and out). Enlarging
// falls back on the nearest source pixels' blend, which suits the few pixels
// rounding adds.
engine::Image AreaResample(const engine::Image& src, int width, int height);

}  // namespace crease::content
