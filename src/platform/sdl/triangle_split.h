// Splits textured triangles that are too big for SDL's software triangle
// filler. It interpolates picture coordinates in 32-bit integers: the third
// corner's texel coordinate times the triangle's doubled area (in half
// pixels) overflows once that product passes 2^31, and the whole triangle is
// then sampled at a wrong offset (or outside the picture). On a 1080 x 1920
// surface half a sheet is big enough for that; at 540 x 960 it is not.
#pragma once

#include <SDL.h>

#include <vector>

namespace platform {

// The largest doubled triangle area in square pixels that the filler
// interpolates safely for a texture whose larger side is `textureSize` texels
// (with a margin of two for its rounding of the corners to whole pixels).
float SafeDoubledArea(int textureSize);

// Splits every triangle of `indices` whose doubled area exceeds `maxDoubledArea`
// at the middle of its longest edge, and the triangles that share a split edge
// with it, until none is too big. Shared edges are split alike on both sides
// (matched by position), so no seam opens between neighbours. New vertices are
// appended to `vertices`, interpolated in position, colour and picture
// coordinate. The winding of every triangle is kept.
void SplitLargeTriangles(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices,
                         float maxDoubledArea);

}  // namespace platform
