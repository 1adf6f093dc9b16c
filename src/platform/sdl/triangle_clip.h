// Cuts triangles to a rectangle before they reach SDL. SDL's software
// rasteriser works in 32-bit fixed point and overflows (reading and writing
// outside its surface) for corners far outside the target, and no renderer
// can take a corner that is not a number.
#pragma once

#include <SDL.h>

#include <vector>

namespace platform {

// True when every corner is a finite point inside `bounds`: nothing to cut.
bool AllInside(const std::vector<SDL_Vertex>& vertices, const SDL_FRect& bounds);

// The triangles of `indices` (triples into `vertices`) cut to `bounds`, as a
// new vertex and index list: cut edges get colour and picture coordinates
// interpolated along the edge (as SDL's affine rasteriser would have). A
// triangle with a corner that is not a finite number is dropped.
void ClipTriangles(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                   const SDL_FRect& bounds, std::vector<SDL_Vertex>* outVertices,
                   std::vector<int>* outIndices);

}  // namespace platform
