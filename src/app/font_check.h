// The start-up check of the font catalogue: every font file is there, is a
// readable file and opens as a font holding the wanted face, so that a missing
// font stops the game with a message instead of blank labels.
#pragma once

#include <string>
#include <vector>

#include "engine/media.h"

namespace app {

// One line for a font folder that is missing or is no folder; else one line
// per font file that fails, naming the file, the roles it serves and what is
// wrong: "missing", "not a regular file", "not readable", "not a font" or
// "no face 1 (it has 1)". Empty when every font is good.
std::vector<std::string> CheckFonts(engine::TextRasterizer& text, const std::string& folder);

}  // namespace app
