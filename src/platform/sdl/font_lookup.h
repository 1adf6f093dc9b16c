// Finds a font by family, style and language through fontconfig, so that the
// game runs wherever its fonts are installed (Debian, Fedora, Arch, Flatpak
// runtimes), not only at Debian's paths.
#pragma once

#include <optional>
#include <string>

#include "engine/media.h"

namespace platform {

struct FontQuery {
    std::string family;  // "Noto Sans CJK JP"
    std::string style;   // "Regular"
    std::string lang;    // a language the face must cover ("ja"), empty for none
};

// The face that answers `query` among the system's fonts (fontconfig's own
// configuration, so FONTCONFIG_FILE and FONTCONFIG_PATH count) or, with
// `folder` given, among the fonts under that folder only. Only a face of that
// very family and style counts: fontconfig's nearest substitute does not.
// Of several, a TrueType file comes first, then the first by path.
std::optional<engine::FontFace> FindFont(const FontQuery& query, const std::string& folder);

}  // namespace platform
