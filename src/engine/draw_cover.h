// What of a frame's draw list can be seen: commands wholly under a later
// opaque rectangle are left out, and an opaque rectangle over the whole
// screen becomes the frame's background fill (or, textured, the first thing
// drawn, with nothing under it). Also counts the pixels a frame fills.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/draw_list.h"

namespace engine {

struct SeenDraws {
    // The frame starts with this fill unless `coveredByFirst`: then the first
    // command covers the whole screen and nothing needs filling first.
    Color fill;
    bool coveredByFirst = false;
    std::vector<const DrawCommand*> commands;  // in drawing order
};

// The list must be sorted (DrawList::Sort). width and height: the target in pixels.
SeenDraws SeenPart(const DrawList& list, float width, float height);

// The pixels drawn for these commands on a width x height target: each
// triangle's area on the target (and inside its clip), plus the fill.
double FilledPixels(const SeenDraws& seen, float width, float height);

}  // namespace engine
