// Conversions between SDL surfaces and engine images.
#pragma once

#include <SDL.h>

#include "engine/texture.h"

namespace platform {

// Any surface to RGBA rows; empty on failure.
engine::Image ImageFromSurface(SDL_Surface* surface);
// A surface that borrows the image's pixels (free it before the image goes).
SDL_Surface* SurfaceOverImage(const engine::Image& image);

}  // namespace platform
