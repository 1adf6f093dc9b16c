// The printed picture of a generated level: the finished picture shifted
// across answer line 1 by the fold distance, with the decoy strip between
// the lines, as the game prints the pack's levels. With u the normal and s
// the signed distance from line 1:
//   P(x) = G(x + D u) where s < 0,  decoy where 0 <= s <= D,  G(x) where s > D.
#pragma once

#include "generator/definition.h"
#include "generator/pixels.h"

namespace generator {

// `finished` is the fitted picture (FitToSheet); the result has its size.
// The bottom-left corner pixels carry the paper's back colour, which the
// folded strip samples.
Pixels PrintedPicture(const Pixels& finished, SheetSize sheet, const Definition& d);

// The paper's back as the game prints it (0..255).
inline constexpr std::uint8_t kPaperBack[4] = {219, 212, 196, 255};

}  // namespace generator
