// What of a frame's draw list can be seen: commands wholly under a later
// opaque rectangle (a plain or opaque-picture rectangle, or the middle of a
// nine-part panel) are left out, those partly under one are clipped to what
// shows, invisible ones are skipped, and an opaque rectangle over the whole
// screen becomes the frame's background fill (or, textured, the first thing
// drawn, with nothing under it). Also counts the pixels a frame fills.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/draw_list.h"

namespace engine {

struct SeenDraws {
    // The frame starts with this fill unless `coveredByFirst`: then the first
    // command covers the whole screen and nothing needs filling first.
    Color fill;
    bool coveredByFirst = false;
    std::vector<const DrawCommand*> commands;  // in drawing order
    // Copies of commands partly hidden, each clipped to a part that shows
    // (`commands` points at them).
    std::vector<std::unique_ptr<DrawCommand>> pieces;
};

struct SeenOptions {
    // Textured commands may be cut into clipped pieces too: only where the
    // back end's clipping leaves every pixel inside the clip as it was (a
    // GPU's scissor does; a software renderer's scaled copy samples a
    // clipped picture a little differently).
    bool clipPictures = true;
};

// The list must be sorted (DrawList::Sort). width and height: the target in pixels.
SeenDraws SeenPart(const DrawList& list, float width, float height,
                   const SeenOptions& options = {});

// The pixels drawn for these commands on a width x height target: each
// triangle's area on the target (and inside its clip), plus the fill.
double FilledPixels(const SeenDraws& seen, float width, float height);

}  // namespace engine
