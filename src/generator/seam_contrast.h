// How visible a level's decoy strip is: the colour step across the printed
// picture's seams along both answer lines, against the same step taken
// anywhere else in the picture. A strip that does not show makes a level
// that cannot be read, so a generated level must reach a floor the pack's
// own levels all reach.
#pragma once

#include "generator/definition.h"
#include "generator/pixels.h"

namespace generator {

// The share of the seams' length where the colour steps visibly across them,
// divided by the share of the same steps anywhere else in the picture (at
// least a small floor, so a flat picture does not divide by nothing).
float SeamContrast(const Pixels& printed, SheetSize sheet, const Definition& d);

// Every level of the pack reaches this (its test measures them; the weakest,
// a stretched strip that joins the picture smoothly at both seams, measures
// 0.31); a generated level must reach it too.
inline constexpr float kSeamContrastFloor = 0.25f;

}  // namespace generator
