// The font files the game draws with, each by its role and its place under
// one font folder (/usr/share/fonts, Debian's fonts-noto-core,
// fonts-noto-cjk and fonts-font-awesome, unless the player names another).
#pragma once

#include <array>
#include <string>

#include "engine/media.h"

namespace engine::ui {

enum class FontRole { LatinRegular, LatinBold, Devanagari, Japanese, Korean, Icons };

struct CataloguedFont {
    FontRole role;
    const char* name;     // for messages: "Latin regular"
    const char* subPath;  // under the font folder
    int faceIndex;        // the face in a collection (.ttc)
    const char* script;   // the shaper's script tag, empty for the font's default
};

inline constexpr const char* kSystemFontFolder = "/usr/share/fonts";

// One entry per role, in the order of FontRole.
inline constexpr std::array<CataloguedFont, 6> kFontCatalogue{{
    {FontRole::LatinRegular, "Latin regular", "truetype/noto/NotoSans-Regular.ttf", 0, ""},
    {FontRole::LatinBold, "Latin bold", "truetype/noto/NotoSans-Bold.ttf", 0, ""},
    // The shaper is not told the script otherwise, and conjuncts break.
    {FontRole::Devanagari, "Devanagari", "truetype/noto/NotoSansDevanagari-Regular.ttf", 0, "Deva"},
    {FontRole::Japanese, "Japanese", "opentype/noto/NotoSansCJK-Regular.ttc", 0, ""},
    {FontRole::Korean, "Korean", "opentype/noto/NotoSansCJK-Regular.ttc", 1, ""},
    {FontRole::Icons, "icon", "truetype/font-awesome/fontawesome-webfont.ttf", 0, ""},
}};

const CataloguedFont& CatalogueEntry(FontRole role);

// The folder every face resolves under. Set it at start, before the theme
// or the language controller first asks for a face: they keep what they got.
void SetFontFolder(std::string folder);
const std::string& FontFolder();

FontFace CataloguedFace(FontRole role, const std::string& folder);
FontFace CataloguedFace(FontRole role);  // under FontFolder()

}  // namespace engine::ui
