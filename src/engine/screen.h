// The size of the drawing surface in pixels.
#pragma once

namespace engine {

struct Screen {
    int width = 540;
    int height = 960;
};

}  // namespace engine
