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
    VolumeUp,
    Contrast,    // a half-filled circle
    Tachometer,  // a speed dial: how fast things move
    Ban,         // a struck-through circle: laid over an icon, "not now"
};

char32_t IconCodePoint(Icon icon);
std::string IconText(Icon icon);  // UTF-8 of the glyph
FontFace IconFont();              // the font catalogue's icon font

}  // namespace engine::ui
