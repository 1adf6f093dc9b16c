// Runs the real binary with fonts from a test folder, given to fontconfig by a
// generated fonts.conf (FONTCONFIG_FILE) or by --fonts: whole, with fonts
// taken away, or with one damaged; looks at its exit code, what it told the
// player and its log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/font_catalogue.h"
#include "support/run_crease.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;
using engine::ui::FontRole;

namespace {

using Outcome = crease::testing::CreaseRun;
using crease::testing::RunCrease;

// Where the system keeps the file for a role. The tests also use its file name alone to find the
// same font inside the flat test folder.
fs::path SystemFile(FontRole role) {
    return fs::path(engine::ui::kSystemFontFolder) / engine::ui::CatalogueEntry(role).subPath;
}

// A flat folder of the system's font files for these roles: copies, so that
// a test can damage one, except the large collection, which is linked.
fs::path FontFolder(const fs::path& dir, const std::vector<FontRole>& roles) {
    // Only the file name is kept, so roles sharing a file share one entry: Japanese and Korean
    // both come from NotoSansCJK-Regular.ttc, as faces 0 and 1.
    const fs::path folder = dir / "fonts";
    fs::create_directories(folder);
    for (FontRole role : roles) {
        const fs::path from = SystemFile(role);
        const fs::path to = folder / from.filename();
        // Both calls below throw when the target exists, so without this the second role of a
        // collection would end the test.
        if (fs::exists(to)) continue;  // a collection serves two roles
        // 4u << 20 is 4,194,304 bytes. A larger file is only a link to the system's own, so a test
        // may remove it but must not write into it or shorten it.
        if (fs::file_size(from) > (4u << 20))
            fs::create_symlink(from, to);
        else
            fs::copy_file(from, to);
    }
    return folder;
}

const std::vector<FontRole> kAllRoles = {FontRole::LatinRegular, FontRole::LatinBold,
                                         FontRole::Devanagari,   FontRole::Japanese,
                                         FontRole::Korean,       FontRole::Icons};
// The least the game starts with: without the other three roles it runs on and only bars their
// languages.
const std::vector<FontRole> kLatinAndIcons = {FontRole::LatinRegular, FontRole::LatinBold,
                                              FontRole::Icons};

// A fontconfig configuration that knows only `folder`, with its cache beside it.
std::string FontconfigFor(const fs::path& dir, const fs::path& folder) {
    // The paths go into the XML and between single quotes as they are, so they must hold no angle
    // bracket, ampersand or single quote. The cache lies in the test's own folder, which keeps the
    // user's cache out and lets a second run with the same result find what the first one cached.
    const fs::path conf = dir / "fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                        << "<fontconfig>\n  <dir>" << folder.string() << "</dir>\n  <cachedir>"
                        << (dir / "fc-cache").string() << "</cachedir>\n</fontconfig>\n";
    return "FONTCONFIG_FILE='" + conf.string() + "' ";
}

// Counts messages by their prefix, so one that runs over several lines counts once: "crease: a"
// and "crease: b" on two lines give 2. The search goes on one character after each hit, or it
// would find the same one for ever.
int CountMessages(const std::string& err) {
    int count = 0;
    for (size_t at = err.find("crease: "); at != std::string::npos;
         at = err.find("crease: ", at + 1))
        ++count;
    return count;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(FontsFromFontconfig, TheSystemConfigurationNamesTheFontsOfAFolderItWasGiven) {
    const fs::path dir = crease::testing::FreshWorkDir("crease-font-tests");
    const fs::path folder = FontFolder(dir, kAllRoles);
    const Outcome run = RunCrease(dir, "--headless --frames 30 --lang ja --screenshot out.png",
                                  FontconfigFor(dir, folder));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(CountMessages(run.err), 0) << run.err;
    // Found by family and language in the test folder, not at Debian's paths.
    for (const char* line : {"font Latin regular: /fonts/NotoSans-Regular.ttf face 0",
                             "font Latin bold: /fonts/NotoSans-Bold.ttf face 0",
                             "font Devanagari: /fonts/NotoSansDevanagari-Regular.ttf face 0",
                             "font Japanese: /fonts/NotoSansCJK-Regular.ttc face 0",
                             "font Korean: /fonts/NotoSansCJK-Regular.ttc face 1",
                             "font icon: /fonts/fontawesome-webfont.ttf face 0"}) {
        // Split after the first colon and space, with the test's folder put between: "font Korean:
        // " and "/fonts/NotoSansCJK-Regular.ttc face 1" have to meet around it in the log, so a
        // font from the system's paths would not match.
        const std::string l = line;
        const std::string name = l.substr(0, l.find(": ") + 2);
        const std::string file = l.substr(l.find(": ") + 2);
        EXPECT_TRUE(Has(run.log, name + dir.string() + file)) << line << "\n" << run.log;
    }
    EXPECT_GT(fs::file_size(dir / "out.png"), 1000u);
}

TEST(FontsFromFontconfig, LanguagesWithoutTheirFontStayListedButCannotBeChosen) {
    const fs::path dir = crease::testing::FreshWorkDir("crease-font-tests");
    const fs::path folder = FontFolder(dir, kLatinAndIcons);
    // Japanese was chosen on an earlier run; its font has gone since.
    const Outcome run = RunCrease(dir, "--headless --frames 3 --lang ja --dump-state state.json",
                                  FontconfigFor(dir, folder));
    // A missing language font is not an error: the exit code is 0 even though the language asked
    // for is one of those lost.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* note :
         {"fonts: Devanagari font: Noto Sans Devanagari Regular not found (Debian package "
          "fonts-noto-core); Hindi cannot be chosen",
          "fonts: Japanese font: Noto Sans CJK JP Regular not found (Debian package "
          "fonts-noto-cjk); Japanese cannot be chosen",
          "fonts: Korean font: Noto Sans CJK KR Regular not found (Debian package "
          "fonts-noto-cjk); Korean cannot be chosen"}) {
        EXPECT_TRUE(Has(run.log, note)) << note << "\n" << run.log;
        EXPECT_TRUE(Has(run.err, note)) << "the log's warnings reach the terminal too";
    }
    EXPECT_EQ(CountMessages(run.err), 3) << "one line per missing font: " << run.err;
    // The stored choice is kept for when the font comes back.
    const std::string state = crease::testing::ReadTextFile(dir / "state.json");
    // Japanese is stored as 2; both spacings are accepted, so the layout of the dump may change.
    EXPECT_TRUE(Has(state, "\"Language\": 2") || Has(state, "\"Language\":2")) << state;
}

TEST(FontsFromFontconfig, WithoutTheLatinFontTheGameStopsNamingItAndItsPackage) {
    const fs::path dir = crease::testing::FreshWorkDir("crease-font-tests");
    // Of the fonts the game needs, only Latin regular is left out. The whole of stderr is
    // compared, so a line about the missing language fonts would fail the test too.
    const fs::path folder = FontFolder(dir, {FontRole::LatinBold, FontRole::Icons});
    const Outcome run = RunCrease(dir, "--headless --frames 3", FontconfigFor(dir, folder));
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.err,
              "crease: Latin regular font: Noto Sans Regular not found (Debian package "
              "fonts-noto-core)\n");
}

// A font damaged after fontconfig cached its folder (cut short in place, as a
// full disk or a broken copy leaves it) is still listed: only drawing finds it.
TEST(FontsFromFontconfig, AFontCutShortAfterItWasCachedStopsTheGameNamingIt) {
    const fs::path dir = crease::testing::FreshWorkDir("crease-font-tests");
    const fs::path folder = FontFolder(dir, kLatinAndIcons);
    const std::string env = FontconfigFor(dir, folder);
    // This run has to succeed, and it fills the cache that the next one reads.
    ASSERT_EQ(RunCrease(dir, "--headless --frames 1", env).exitCode, 0);
    const fs::path font = folder / SystemFile(FontRole::LatinRegular).filename();
    // Fontconfig judges its cache by the folder's modification time, which shortening a file in
    // place leaves alone. Removing and rewriting the file would change it and cause a new scan.
    fs::resize_file(font, fs::file_size(font) / 2);
    const Outcome run = RunCrease(dir, "--headless --frames 3", env);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(CountMessages(run.err), 1) << run.err;
    // The path tells this from a font that was not found; the reason after the role is left open.
    EXPECT_TRUE(Has(run.err, "crease: " + font.string() + ": Latin regular font: ")) << run.err;
}

TEST(FontsFolder, ACopyOfTheFontsRunsTheGame) {
    const fs::path dir = crease::testing::FreshWorkDir("crease-font-tests");
    const fs::path folder = FontFolder(dir, kAllRoles);
    const Outcome run =
        RunCrease(dir, "--headless --frames 30 --lang ja --screenshot out.png --fonts '" +
                           folder.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(CountMessages(run.err), 0) << run.err;
    EXPECT_TRUE(Has(run.log, "fonts from " + folder.string())) << run.log;
    EXPECT_TRUE(Has(run.log, "fonts checked in ")) << run.log;
    EXPECT_TRUE(Has(run.log, "font Japanese: " + folder.string())) << run.log;
    EXPECT_GT(fs::file_size(dir / "out.png"), 1000u);
}

// The label is also the end of the test's name, so gtest needs it unique and made of letters,
// digits and underscores.
struct SpoiltFont {
    const char* label;
    FontRole role;
    bool textFile;        // replaced by text; else removed
    const char* message;  // the one line, after "crease: "
};

// gtest finds this through the argument's namespace, so it has to stay in the same one as
// SpoiltFont; without it a failure would print the struct's raw bytes.
void PrintTo(const SpoiltFont& c, std::ostream* out) {
    *out << c.label;
}

class FontsFolderWithoutANeededFont : public ::testing::TestWithParam<SpoiltFont> {};

TEST_P(FontsFolderWithoutANeededFont, StopsWithOneLineNamingTheFontAndPackage) {
    const SpoiltFont& c = GetParam();
    const fs::path dir = crease::testing::FreshWorkDir("crease-font-tests");
    const fs::path folder = FontFolder(dir, kAllRoles);
    const fs::path bad = folder / SystemFile(c.role).filename();
    // Removed first in both cases: writing straight to the name would go through to the system's
    // file if this font were large enough to be linked.
    fs::remove(bad);
    // Fontconfig lists only files it can read as fonts, so the text ends in the same "not found"
    // as a missing file, although the name is right.
    if (c.textFile) std::ofstream(bad) << "not a font, only some text\n";
    const Outcome run = RunCrease(dir, "--headless --frames 3 --fonts '" + folder.string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.err, "crease: " + std::string(c.message) + " in " + folder.string() +
                           " (Debian package " + engine::ui::CatalogueEntry(c.role).package +
                           ")\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontsFolderWithoutANeededFont,
    ::testing::Values(SpoiltFont{"LatinRegularMissing", FontRole::LatinRegular, false,
                                 "Latin regular font: Noto Sans Regular not found"},
                      SpoiltFont{"LatinBoldIsText", FontRole::LatinBold, true,
                                 "Latin bold font: Noto Sans Bold not found"},
                      SpoiltFont{"IconFontMissing", FontRole::Icons, false,
                                 "icon font: FontAwesome Regular not found"}),
    [](const ::testing::TestParamInfo<SpoiltFont>& row) { return row.param.label; });

TEST(FontsFolder, AMissingFolderIsOneLineNamingIt) {
    const fs::path dir = crease::testing::FreshWorkDir("crease-font-tests");
    const Outcome run =
        RunCrease(dir, "--headless --frames 3 --fonts '" + (dir / "no-fonts-here").string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(CountMessages(run.err), 1) << run.err;
    EXPECT_TRUE(Has(run.err, (dir / "no-fonts-here").string() + ": font folder: missing"))
        << run.err;
}

TEST(FontsFolder, ThePhraseCardNeedsTheFontOfItsLanguage) {
    const fs::path dir = crease::testing::FreshWorkDir("crease-font-tests");
    const fs::path folder = FontFolder(dir, kAllRoles);
    const std::string args = "--phrase-card ko:card.png --fonts '" + folder.string() + "'";
    Outcome run = RunCrease(dir, args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GT(fs::file_size(dir / "card.png"), 1000u);
    // Takes the whole collection away, and Japanese with it. The old card goes too, so that a
    // card.png found below could only be the second run's.
    fs::remove(folder / SystemFile(FontRole::Korean).filename());
    fs::remove(dir / "card.png");
    run = RunCrease(dir, args);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_TRUE(Has(run.err, "Korean font: Noto Sans CJK KR Regular not found")) << run.err;
    EXPECT_FALSE(fs::exists(dir / "card.png"));
    // A Latin language's card does not need the collection.
    run = RunCrease(dir, "--phrase-card de:card.png --fonts '" + folder.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace

namespace {

// A FIFO in the font folder would hold fontconfig's scan for ever: the folder
// is refused with one line before the scan, and the game ends at once.
TEST(FontsFolder, AFolderHoldingAFifoIsRefusedBeforeTheScan) {
    const fs::path dir = crease::testing::FreshWorkDir("crease-font-tests");
    const fs::path folder = FontFolder(dir, kLatinAndIcons);
    fs::create_directories(folder / "more");
    // One folder down and with a font's ending, so the check has to go into subfolders.
    ASSERT_EQ(mkfifo((folder / "more" / "trap.ttf").c_str(), 0600), 0);
    // timeout ends a hung run after 20 seconds with status 124, so a scan stuck on the FIFO fails
    // the check for 1 instead of holding up the whole suite.
    const Outcome run =
        RunCrease(dir, "--headless --frames 3 --fonts '" + folder.string() + "'", "timeout 20 ");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(CountMessages(run.err), 1) << run.err;
    EXPECT_TRUE(Has(run.err, (folder / "more" / "trap.ttf").string() + " is a FIFO; refused"))
        << run.err;
}

}  // namespace
