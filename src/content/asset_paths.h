// Where the game's data lives: the level pack, the phrase table, settings and
// the staged pictures.
#pragma once

#include <string>

namespace crease::content {

// The first of: `overrideDir`, $CREASE_ASSETS, <executable dir>/assets (a build
// tree), <executable dir>/../share/games/crease/assets (an installed game; the
// build sets the path from its install layout) that holds
// levels.json. Empty when none does.
std::string FindAssetDirectory(const std::string& overrideDir);

}  // namespace crease::content
