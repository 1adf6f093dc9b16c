// The player's own pictures: the Pictures folder the desktop names (XDG), the
// PNG and JPEG files in it, and small copies of them for the make-a-puzzle
// screen, read under the caps every outside picture has. Pixels only: the
// listing and the copies are made on a worker.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/texture.h"

namespace crease::content {

// $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when unset), else ~/Pictures.
// A line that names anything but an absolute path or one under $HOME is
// ignored. Empty when there is no home either.
std::string PicturesFolder();
// The value of an XDG_PICTURES_DIR line of user-dirs.dirs with `home` for
// $HOME; none for another line or an unsafe value.
std::optional<std::string> PicturesDirOfLine(const std::string& line, const std::string& home);

struct PlayerPicture {
    std::string path;
    std::optional<engine::Image> thumbnail;  // none: the file could not be read
};

// The first `most` PNG and JPEG files of `folder` by name (no sub-folders,
// no hidden files), each with a copy that fits in `side` x `side`.
std::vector<PlayerPicture> ListPlayerPictures(const std::string& folder, int most, int side);

}  // namespace crease::content
