// The start-up look-up and check of the font catalogue. Every role's font is
// found by family, style and language, opened, and made to draw a sample of
// its languages' text, so that a missing or damaged font is told at start
// instead of showing as blank labels.
#pragma once

#include <string>
#include <vector>

#include "engine/media.h"

namespace app {

struct FontSetup {
    // Lines that stop the game: a font it cannot run without (Latin, icons)
    // is missing or broken, or the font folder given is none.
    std::vector<std::string> fatal;
    // One line per font that is missing or broken but only serves some
    // languages: those languages stay listed but cannot be chosen.
    std::vector<std::string> notes;
};

// Looks every catalogued font up among the system's fonts or, with `folder`
// given (--fonts), among the fonts under it only; checks each and places it
// in the catalogue (engine/ui/font_catalogue.h), marking the broken ones
// unavailable. A broken font is named with its file and what is wrong:
// "missing", "not a regular file", "not a font", "lacks glyphs for …",
// "draws nothing for …".
FontSetup SetUpFonts(engine::TextRasterizer& text, const std::string& folder);

// The check of one face that SetUpFonts makes; empty when it is good.
std::string FaceProblem(engine::TextRasterizer& text, const engine::FontFace& face,
                        const std::string& sample);

}  // namespace app
