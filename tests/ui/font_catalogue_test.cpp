/*
 * Checks that a font role becomes a full face: the entry in the catalogue gives sub-path, face
 * index and script, and CataloguedFace joins the sub-path to a folder. The folder is either passed
 * in or, when left out, read from the state that SetFontFolder changes. That state is shared by
 * the tests here, so the one that moves it puts the default back before it ends.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/font_catalogue.h"
#include "engine/ui/icon.h"
#include "engine/ui/theme.h"

using namespace engine::ui;

namespace {

// A new role has to be listed here as well, or the loop below does not look it up.
constexpr FontRole kRoles[] = {FontRole::LatinRegular, FontRole::LatinBold, FontRole::Devanagari,
                               FontRole::Japanese,     FontRole::Korean,    FontRole::Icons};

TEST(FontCatalogue, EveryRoleResolvesUnderTheGivenFolder) {
    for (const std::string folder : {"/opt/fonts", "/opt/fonts/", "relative/dir"}) {
        // The join must hold exactly one slash: "/opt/fonts" and "/opt/fonts/" both give
        // "/opt/fonts/" here.
        std::string base = folder;
        if (base.back() != '/') base += '/';
        for (FontRole role : kRoles) {
            const CataloguedFont& entry = CatalogueEntry(role);
            // Catches a lookup that returns another role's entry. The checks below could not, as
            // they compare the face with that same entry.
            EXPECT_EQ(entry.role, role);
            const engine::FontFace face = CataloguedFace(role, folder);
            EXPECT_EQ(face.path, base + entry.subPath) << entry.name;
            EXPECT_EQ(face.faceIndex, entry.faceIndex) << entry.name;
            EXPECT_EQ(face.script, entry.script) << entry.name;
        }
    }
}

TEST(FontCatalogue, NamesTheFilesTheGameDrawsWith) {
    const auto path = [](FontRole role) { return CataloguedFace(role, "/f").path; };
    EXPECT_EQ(path(FontRole::LatinRegular), "/f/truetype/noto/NotoSans-Regular.ttf");
    EXPECT_EQ(path(FontRole::LatinBold), "/f/truetype/noto/NotoSans-Bold.ttf");
    EXPECT_EQ(path(FontRole::Icons), "/f/truetype/font-awesome/fontawesome-webfont.ttf");
    // The shaper needs the script for Devanagari conjuncts.
    EXPECT_EQ(CataloguedFace(FontRole::Devanagari, "/f"),
              (engine::FontFace{"/f/truetype/noto/NotoSansDevanagari-Regular.ttf", 0, "Deva"}));
    // Japanese and Korean are two faces of one collection.
    EXPECT_EQ(path(FontRole::Japanese), "/f/opentype/noto/NotoSansCJK-Regular.ttc");
    // With equal paths, only the face index and script can tell the two apart.
    EXPECT_EQ(path(FontRole::Korean), path(FontRole::Japanese));
    EXPECT_EQ(CatalogueEntry(FontRole::Japanese).faceIndex, 0);
    EXPECT_EQ(CatalogueEntry(FontRole::Korean).faceIndex, 1);
    // The set drops duplicates, so two entries with one name leave it smaller than the catalogue.
    std::set<std::string> names;
    for (const CataloguedFont& entry : kFontCatalogue) names.insert(entry.name);
    EXPECT_EQ(names.size(), kFontCatalogue.size()) << "messages tell the roles apart";
}

TEST(FontCatalogue, TheFolderDefaultsToTheSystemFontsAndCanBeMoved) {
    EXPECT_EQ(FontFolder(), "/usr/share/fonts");
    SetFontFolder("/tmp/other-fonts");
    EXPECT_EQ(CataloguedFace(FontRole::Korean),
              CataloguedFace(FontRole::Korean, "/tmp/other-fonts"));
    EXPECT_EQ(IconFont().path, "/tmp/other-fonts/truetype/font-awesome/fontawesome-webfont.ttf");
    SetFontFolder("");  // back to the default
    EXPECT_EQ(CataloguedFace(FontRole::LatinBold).path,
              "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf");
}

TEST(FontCatalogue, TheThemeDrawsWithTheCataloguedFaces) {
    const Theme& theme = Theme::Get();
    // The one-argument form uses the current folder, so these hold only while the theme's paths
    // carry that same folder.
    EXPECT_EQ(theme.regular, CataloguedFace(FontRole::LatinRegular));
    EXPECT_EQ(theme.bold, CataloguedFace(FontRole::LatinBold));
    EXPECT_EQ(theme.devanagari, CataloguedFace(FontRole::Devanagari));
    EXPECT_EQ(theme.japanese, CataloguedFace(FontRole::Japanese));
    EXPECT_EQ(theme.korean, CataloguedFace(FontRole::Korean));
    EXPECT_EQ(theme.icons, CataloguedFace(FontRole::Icons));
}

}  // namespace
