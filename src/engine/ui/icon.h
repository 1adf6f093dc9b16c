// Icons from the Font Awesome 4 font (Debian fonts-font-awesome), drawn as
// labels through the text rasteriser.
#pragma once

#include <string>

#include "engine/media.h"

namespace engine::ui {

enum class Icon {
    Lock,
    Play,
    Cog,
    Refresh,
    Lightbulb,
    Video,
    Check,
    ArrowLeft,
    Globe,
    Music,
    VolumeUp
};

inline constexpr const char* kIconFontPath =
    "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";

char32_t IconCodePoint(Icon icon);
std::string IconText(Icon icon);  // UTF-8 of the glyph
FontFace IconFont();

}  // namespace engine::ui
