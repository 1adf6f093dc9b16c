// A landscape painted in code: the picture of the built-in level.
#pragma once

#include "engine/texture.h"

namespace crease::content {

engine::Image PaintLandscape(int width, int height);

}  // namespace crease::content
