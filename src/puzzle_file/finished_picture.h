// The finished picture of a shared puzzle, read back from its printed one:
// the printed picture is the finished one shifted across answer line 1 by
// the fold distance, so every part of it the printed picture shows is taken
// back from there. The band along the border that the shift pushed off the
// sheet is never on the paper in play; it is filled from its nearest shown
// neighbour along the shift.
#pragma once

#include "generator/definition.h"
#include "generator/pixels.h"

namespace puzzle_file {

generator::Pixels FinishedFromPrinted(const generator::Pixels& printed, generator::SheetSize sheet,
                                      const generator::Definition& definition);

}  // namespace puzzle_file
