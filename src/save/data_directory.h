// Where the game keeps the player's files.
#pragma once

#include <string>

namespace save {

// `overrideDir` (from --data-dir) when given, else $XDG_DATA_HOME/crease, else
// ~/.local/share/crease. The directory is created when missing (failure is
// left to the store, which reports it). Empty only when there is no home.
std::string ResolveDataDirectory(const std::string& overrideDir);

// The player's Pictures folder: XDG_PICTURES_DIR from the environment or from
// $XDG_CONFIG_HOME/user-dirs.dirs (with "$HOME/" read as the home folder),
// else ~/Pictures. Only absolute paths count. Empty when there is no home.
std::string PicturesDirectory();

}  // namespace save
