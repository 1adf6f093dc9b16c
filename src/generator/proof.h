// The proof a generated level is offered with: the paper core, fed as the
// game's sheet feeds it (a cut drawn a little off the answer line, snapped
// onto it, the cut-off part dragged across by the fold distance), wins it.
#pragma once

#include "generator/definition.h"
#include "geometry/vector.h"

namespace generator {

struct FoldProof {
    bool won = false;
    geometry::Vector2 moved;  // how far the paper core moved the folded part
};

// Plays the level along answer line 1 or 2 on the paper core alone.
FoldProof PlayAlongLine(const Definition& d, SheetSize sheet, int line);

// The share of sample points of the folded paper (a grid `step` apart) that
// show the finished picture once the fold along `line` has moved its part by
// `moved`: the printed picture seen there lies, in every channel, within
// `tolerance` (0..255) of the range of the finished picture's pixels within
// two pixels of the point.
float ShownShare(const Pixels& finished, const Pixels& printed, SheetSize sheet,
                 const Definition& d, int line, geometry::Vector2 moved, float step = 0.2f,
                 float tolerance = 4.0f);

}  // namespace generator
