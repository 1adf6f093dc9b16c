// A test card of one language: interface rows 5, 9, 13 and 16 and three
// level keywords, each in that language's font, for checking the shaping.
#pragma once

#include <string>

#include "localisation/phrase_table.h"

namespace app {

// Writes the card as a PNG; false with the reason in `error`.
struct Options;

// `crease --phrase-card LANG:OUT.png`: returns the exit code.
int RunPhraseCard(const Options& options);

bool WritePhraseCard(const crease::TranslateFinal& table, int language, const std::string& path,
                     std::string* error);

}  // namespace app
