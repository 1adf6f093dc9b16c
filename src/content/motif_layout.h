// Where a level's motif goes on its finished picture. The printed sheet holds
// the finished picture with the decoy strip inserted, so the band of width D
// on the far side of the sheet has no room on it: a motif reaching into that
// band would be cut off in the printed picture and in the correct fold. The
// motif is placed (shifted away from that band, and made smaller only when a
// shift is not enough) so that all of it lies where the fold shows the picture.
#pragma once

#include "content/level_picture.h"
#include "engine/math.h"
#include "engine/texture.h"

namespace crease::content {

struct MotifPlacement {
    engine::Vector2 centre;  // sheet coordinates, world units
    engine::Vector2 size;    // world units
};

// Whether the correct fold along answer line 1 shows the finished picture at
// sheet point `p`, at least `margin` inside the paper: beyond answer line 2
// the sheet stays put; short of it the paper shown is the part folded across
// by D, which must have been on the sheet.
bool FoldShows(SheetSize sheet, const AnswerGeometry& answer, engine::Vector2 p, float margin);

// The largest placement, no larger than the default box (motifScale of the
// sheet's width, 70 % of its height, centred) and shifted as little as
// possible across the answer lines, that keeps every visible pixel of `motif`
// and its shadow (offset `shadow`, world units) where the fold shows it.
MotifPlacement PlaceMotif(const engine::Image& motif, SheetSize sheet,
                          const AnswerGeometry& answer, float motifScale,
                          engine::Vector2 shadow);

// Paper left around the motif, world units.
inline constexpr float kMotifMargin = 0.35f;

}  // namespace crease::content
