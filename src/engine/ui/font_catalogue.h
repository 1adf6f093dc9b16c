// The fonts the game draws with, each by its role: the family and style it is
// looked up by (the platform's font lookup: fontconfig on the desktop), the
// language the face must cover, the Debian package that brings it, and where
// Debian puts it (for a font folder read without a lookup).
#pragma once

#include <array>
#include <string>

#include "engine/media.h"

namespace engine::ui {

enum class FontRole { LatinRegular, LatinBold, Devanagari, Japanese, Korean, Icons };

struct CataloguedFont {
    FontRole role;
    const char* name;     // for messages: "Latin regular"
    const char* family;   // "Noto Sans"
    const char* style;    // "Regular"
    const char* lang;     // a language the face must cover (fontconfig's tag), empty for none
    const char* package;  // the Debian package that provides it
    bool required;        // the game cannot run without it; else only its languages are lost
    const char* subPath;  // under a folder laid out like /usr/share/fonts
    int faceIndex;        // the face in a collection (.ttc) at that place
    const char* script;   // the shaper's script tag, empty for the font's default
    // Words of the languages it serves: each must draw ink, so a font that
    // opens but is damaged inside is found before a label comes out blank.
    const char* sample;
};

inline constexpr const char* kSystemFontFolder = "/usr/share/fonts";

// One entry per role, in the order of FontRole.
inline constexpr std::array<CataloguedFont, 6> kFontCatalogue{{
    {FontRole::LatinRegular, "Latin regular", "Noto Sans", "Regular", "en", "fonts-noto-core", true,
     "truetype/noto/NotoSans-Regular.ttf", 0, "",
     "Crease Größe Próximo Nível Ayarlar Bölüm İleri Cài đặt Tiếp tục Pengaturan 0123456789"},
    {FontRole::LatinBold, "Latin bold", "Noto Sans", "Bold", "en", "fonts-noto-core", true,
     "truetype/noto/NotoSans-Bold.ttf", 0, "",
     "Crease Größe Próximo Nível Ayarlar Bölüm İleri Cài đặt Tiếp tục Pengaturan 0123456789"},
    // The shaper is not told the script otherwise, and conjuncts break.
    {FontRole::Devanagari, "Devanagari", "Noto Sans Devanagari", "Regular", "hi", "fonts-noto-core",
     false, "truetype/noto/NotoSansDevanagari-Regular.ttf", 0, "Deva", "स्तर सेटिंग्स भाषा अगला"},
    {FontRole::Japanese, "Japanese", "Noto Sans CJK JP", "Regular", "ja", "fonts-noto-cjk", false,
     "opentype/noto/NotoSansCJK-Regular.ttc", 0, "", "レベル 設定 言語 次へ"},
    {FontRole::Korean, "Korean", "Noto Sans CJK KR", "Regular", "ko", "fonts-noto-cjk", false,
     "opentype/noto/NotoSansCJK-Regular.ttc", 1, "", "레벨 설정 언어 다음"},
    // The buttons' pictures: a game without them has blank buttons.
    {FontRole::Icons, "icon", "FontAwesome", "Regular", "", "fonts-font-awesome", true,
     "truetype/font-awesome/fontawesome-webfont.ttf", 0, "",
     "\uf023 \uf04b \uf013 \uf021 \uf0eb \uf03d \uf00c \uf060"},
}};

const CataloguedFont& CatalogueEntry(FontRole role);

// Where every face is read from. Set it at start, before the theme or the
// language controller first asks for a face: they keep what they got.
// SetFontFolder places every role at its sub-path under `folder` (empty: the
// system's) and counts it available; SetCataloguedFace then places one role
// at a face the lookup found, and SetFontAvailable(role, false) marks a role
// whose font is missing or broken (its languages cannot be chosen).
void SetFontFolder(std::string folder);
const std::string& FontFolder();
void SetCataloguedFace(FontRole role, FontFace face);
void SetFontAvailable(FontRole role, bool available);
bool FontAvailable(FontRole role);

FontFace CataloguedFace(FontRole role, const std::string& folder);  // by sub-path
FontFace CataloguedFace(FontRole role);                             // where it was placed

}  // namespace engine::ui
