/*
 * Copies any SDL surface into an engine image of tightly packed RGBA bytes, and wraps an engine
 * image as a surface that shares its memory.
 */
#include "platform/sdl/surface_image.h"

#include <cstring>

namespace platform {

engine::Image ImageFromSurface(SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return {};
    // The conversion yields a separate surface, freed below; the one passed in stays the caller's
    // to free.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    engine::Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const Uint8*>(rgba->pixels);
    // Rows are copied singly because SDL may pad them: at width 3 the image advances 12 bytes per
    // row, while the surface advances by its pitch, perhaps 16.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.rgba[static_cast<size_t>(y) * rgba->w * 4],
                    src + static_cast<size_t>(y) * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

SDL_Surface* SurfaceOverImage(const engine::Image& image) {
    if (image.empty()) return nullptr;
    // SDL only reads the pixels here (saving, encoding).
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                              image.width, image.height, 32, image.width * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

}  // namespace platform
