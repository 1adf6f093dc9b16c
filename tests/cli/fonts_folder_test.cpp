// Runs the real binary with --fonts on a folder of links to the system fonts,
// whole or with one font taken away or spoilt, and looks at its exit code and
// what it told the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/ui/font_catalogue.h"
#include "support/run_crease.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;
using engine::ui::FontRole;

namespace {

using Outcome = crease::testing::CreaseRun;
using crease::testing::RunCrease;

// A font folder like /usr/share/fonts holding only the catalogue's files, each
// a link to the system's.
fs::path LinkedFontFolder(const fs::path& dir) {
    const fs::path folder = dir / "fonts";
    for (const engine::ui::CataloguedFont& entry : engine::ui::kFontCatalogue) {
        const fs::path link = folder / entry.subPath;
        if (fs::is_symlink(link)) continue;  // a collection serves two roles
        fs::create_directories(link.parent_path());
        fs::create_symlink(fs::path(engine::ui::kSystemFontFolder) / entry.subPath, link);
    }
    return folder;
}

int CountMessages(const std::string& err) {
    int count = 0;
    for (size_t at = err.find("crease: "); at != std::string::npos;
         at = err.find("crease: ", at + 1))
        ++count;
    return count;
}

TEST(FontsFolder, ALinkedCopyOfTheSystemFontsRunsTheGame) {
    const fs::path dir = crease::testing::FreshWorkDir("crease-font-tests");
    const fs::path folder = LinkedFontFolder(dir);
    // Japanese draws the loading screen from the collection, the title in Latin bold.
    const Outcome run =
        RunCrease(dir, "--headless --frames 30 --lang ja --screenshot out.png --fonts '" +
                           folder.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(CountMessages(run.err), 0) << run.err;
    EXPECT_NE(run.log.find("fonts from " + folder.string() + ", checked in"), std::string::npos)
        << run.log;
    EXPECT_GT(fs::file_size(dir / "out.png"), 1000u);
}

enum class Damage { Remove, TextFile, Folder, SingleFaceFont };

struct SpoiltFont {
    const char* label;
    FontRole role;
    Damage damage;
    const char* message;  // what the one line must say after the file's name
};

void PrintTo(const SpoiltFont& c, std::ostream* out) {
    *out << c.label;
}

class FontsFolderWithOneBadFont : public ::testing::TestWithParam<SpoiltFont> {};

TEST_P(FontsFolderWithOneBadFont, StopsWithOneLineNamingTheFile) {
    const SpoiltFont& c = GetParam();
    const fs::path dir = crease::testing::FreshWorkDir("crease-font-tests");
    const fs::path folder = LinkedFontFolder(dir);
    const fs::path bad = folder / engine::ui::CatalogueEntry(c.role).subPath;
    fs::remove(bad);
    switch (c.damage) {
        case Damage::Remove:
            break;
        case Damage::TextFile:
            std::ofstream(bad) << "not a font, only some text\n";
            break;
        case Damage::Folder:
            fs::create_directory(bad);
            break;
        case Damage::SingleFaceFont:  // a plain font where a collection belongs
            fs::create_symlink(
                engine::ui::CataloguedFace(FontRole::LatinRegular, engine::ui::kSystemFontFolder)
                    .path,
                bad);
            break;
    }
    const Outcome run = RunCrease(dir, "--headless --frames 3 --fonts '" + folder.string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(CountMessages(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("crease: " + bad.string() + ": " + c.message), std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("error"), std::string::npos) << "no other complaint: " << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontsFolderWithOneBadFont,
    ::testing::Values(SpoiltFont{"LatinRegularMissing", FontRole::LatinRegular, Damage::Remove,
                                 "Latin regular font: missing"},
                      SpoiltFont{"DevanagariMissing", FontRole::Devanagari, Damage::Remove,
                                 "Devanagari font: missing"},
                      SpoiltFont{"LatinBoldIsText", FontRole::LatinBold, Damage::TextFile,
                                 "Latin bold font: not a font"},
                      SpoiltFont{"CollectionIsText", FontRole::Japanese, Damage::TextFile,
                                 "Japanese/Korean font: not a font"},
                      SpoiltFont{"IconFontIsAFolder", FontRole::Icons, Damage::Folder,
                                 "icon font: not a regular file"},
                      SpoiltFont{"CollectionIsAFolder", FontRole::Korean, Damage::Folder,
                                 "Japanese/Korean font: not a regular file"},
                      SpoiltFont{"CollectionHasOneFace", FontRole::Korean, Damage::SingleFaceFont,
                                 "Korean font: no face 1 (it has 1)"}),
    [](const ::testing::TestParamInfo<SpoiltFont>& info) { return info.param.label; });

TEST(FontsFolder, AMissingFolderIsOneLineNamingIt) {
    const fs::path dir = crease::testing::FreshWorkDir("crease-font-tests");
    const Outcome run =
        RunCrease(dir, "--headless --frames 3 --fonts '" + (dir / "no-fonts-here").string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(CountMessages(run.err), 1) << run.err;
    EXPECT_NE(run.err.find((dir / "no-fonts-here").string() + ": font folder: missing"),
              std::string::npos)
        << run.err;
}

TEST(FontsFolder, ThePhraseCardChecksTheFontsFolderToo) {
    const fs::path dir = crease::testing::FreshWorkDir("crease-font-tests");
    const fs::path folder = LinkedFontFolder(dir);
    const std::string args = "--phrase-card ko:card.png --fonts '" + folder.string() + "'";
    Outcome run = RunCrease(dir, args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GT(fs::file_size(dir / "card.png"), 1000u);
    const fs::path collection = folder / engine::ui::CatalogueEntry(FontRole::Korean).subPath;
    fs::remove(collection);
    fs::remove(dir / "card.png");
    run = RunCrease(dir, args);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(CountMessages(run.err), 1) << run.err;
    EXPECT_NE(run.err.find(collection.string() + ": Japanese/Korean font: missing"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(dir / "card.png"));
}

}  // namespace
