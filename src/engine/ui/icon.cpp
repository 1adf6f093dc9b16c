/*
 * Turns an Icon value into text that a label can draw. IconCodePoint picks a code point in
 * Unicode's private use area and IconText encodes it as UTF-8. Such code points have no standard
 * shape, so the string must be drawn with the face from IconFont.
 */
#include "engine/ui/icon.h"

#include "engine/ui/font_catalogue.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

char32_t IconCodePoint(Icon icon) {
    switch (icon) {
        case Icon::Lock:
            return 0xF023;
        case Icon::Play:
            return 0xF04B;
        case Icon::Cog:
            return 0xF013;
        case Icon::Refresh:
            return 0xF021;
        case Icon::Lightbulb:
            return 0xF0EB;
        case Icon::Video:
            return 0xF03D;
        case Icon::Check:
            return 0xF00C;
        case Icon::ArrowLeft:
            return 0xF060;
        case Icon::Globe:
            return 0xF0AC;
        case Icon::Music:
            return 0xF001;
        case Icon::VolumeUp:
            return 0xF028;
        case Icon::Contrast:
            return 0xF042;
        case Icon::Tachometer:
            return 0xF0E4;
        case Icon::Ban:
            return 0xF05E;
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // checks switches can point out an Icon without a case.
    return 0xF128;  // question mark
}

std::string IconText(Icon icon) {
    return EncodeUtf8(IconCodePoint(icon));
}

FontFace IconFont() {
    return CataloguedFace(FontRole::Icons);
}

}  // namespace engine::ui
