// What a damaged file, a hostile command line or a script can do to the real
// binary: one clear line and a failing exit code, never a crash.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/run_crease.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;

namespace {

using crease::testing::CreaseBinary;
using crease::testing::CreaseRun;
using crease::testing::RunCrease;

using crease::testing::WorkDir;

// A copy of the shipped assets to damage.
fs::path CopyOfTheAssets(const fs::path& dir) {
    const fs::path assets = dir / "assets";
    fs::copy(CREASE_TEST_ASSETS, assets, fs::copy_options::recursive);
    return assets;
}

fs::path FirstPicture(const fs::path& assets) {
    std::vector<fs::path> pictures;
    for (const auto& e : fs::recursive_directory_iterator(assets / "pictures"))
        if (e.path().extension() == ".png") pictures.push_back(e.path());
    std::sort(pictures.begin(), pictures.end());
    return pictures.at(0);
}

size_t Lines(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

void ExpectOneLineNaming(const CreaseRun& run, int exitCode, const std::string& what) {
    EXPECT_EQ(run.exitCode, exitCode) << run.err;
    EXPECT_EQ(Lines(run.err), 1u) << run.err;
    EXPECT_NE(run.err.find(what), std::string::npos) << run.err;
    EXPECT_LT(run.err.size(), 400u);
}

TEST(DamagedAssets, AnEmptyPictureStopsTheStartWithOneLine) {
    const fs::path dir = WorkDir();
    const fs::path assets = CopyOfTheAssets(dir);
    const fs::path picture = FirstPicture(assets);
    std::ofstream(picture, std::ios::trunc).flush();
    const CreaseRun run = RunCrease(dir, "--headless --frames 30 --assets assets");
    ExpectOneLineNaming(run, 1, picture.filename().string() + ": level");
    EXPECT_NE(run.err.find("picture is empty"), std::string::npos) << run.err;
}

TEST(DamagedAssets, ADeeplyNestedLevelPackIsOneLine) {
    const fs::path dir = WorkDir();
    const fs::path assets = CopyOfTheAssets(dir);
    std::ofstream(assets / "levels.json", std::ios::trunc) << std::string(100000, '[');
    const CreaseRun run = RunCrease(dir, "--headless --frames 3 --assets assets");
    ExpectOneLineNaming(run, 1, "levels.json: nested deeper than 64 levels");
}

TEST(DamagedAssets, ASheetOfAMillionIsRefusedBeforeAnyPictureIsMade) {
    const fs::path dir = WorkDir();
    const fs::path assets = CopyOfTheAssets(dir);
    std::string pack = crease::testing::ReadTextFile(assets / "levels.json");
    const std::string sheet = R"("heightRatio": 12)";
    ASSERT_NE(pack.find(sheet), std::string::npos);
    pack.replace(pack.find(sheet), sheet.size(), R"("heightRatio": 1e6)");
    std::ofstream(assets / "levels.json", std::ios::trunc) << pack;
    const CreaseRun run = RunCrease(dir, "--headless --frames 3 --assets assets");
    ExpectOneLineNaming(run, 1, "widthRatio and heightRatio must be from 1 to 100");
}

// A sheet the level screen could not show whole is refused at start with
// one line, before the game shows a level cut off at the screen's edges.
TEST(DamagedAssets, ASheetLargerThanTheScreenShowsIsRefusedWithOneLine) {
    const fs::path dir = WorkDir();
    const fs::path assets = CopyOfTheAssets(dir);
    std::string pack = crease::testing::ReadTextFile(assets / "levels.json");
    const std::string sheet = R"("widthRatio": 9, "heightRatio": 12)";
    ASSERT_NE(pack.find(sheet), std::string::npos);
    pack.replace(pack.find(sheet), sheet.size(), R"("widthRatio": 18, "heightRatio": 24)");
    std::ofstream(assets / "levels.json", std::ios::trunc) << pack;
    const CreaseRun run = RunCrease(dir, "--headless --frames 3 --assets assets");
    ExpectOneLineNaming(run, 1, "the level screen shows no larger sheet");
}

// The file sits in the data folder, where anything may have written it; it
// is read on a worker thread at every start.
TEST(DamagedData, ADeeplyNestedRemoteConfigurationIsIgnored) {
    const fs::path dir = WorkDir();
    fs::create_directories(dir / "data");
    // An object, so it is taken and activated: a copy of a tree this deep
    // overflowed the worker's stack.
    std::ofstream(dir / "data" / "remote-config.json")
        << "{\"a\": " << std::string(100000, '[') << std::string(100000, ']') << "}";
    const CreaseRun run = RunCrease(dir, "--headless --frames 400");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.log.find("Fetch encountered an error"), std::string::npos) << run.log;
}

TEST(CommandLine, LevelsBeyondThePackAreAUsageError) {
    const fs::path dir = WorkDir();
    for (const char* level : {"61", "99", "1000", "0"}) {
        const CreaseRun run = RunCrease(dir, std::string("--headless --frames 3 --level ") + level);
        EXPECT_EQ(run.exitCode, 2) << level << ": " << run.err;
        EXPECT_NE(run.err.find("from 1 to 60"), std::string::npos) << run.err;
    }
    EXPECT_EQ(RunCrease(dir, "--headless --frames 3 --level 60").exitCode, 0);
}

TEST(CommandLine, ShortHelpAndTheEndOfOptions) {
    const fs::path dir = WorkDir();
    EXPECT_EQ(RunCrease(dir, "-h").exitCode, 0);
    // After "--" the one operand is a picture, whatever it looks like.
    const CreaseRun stray = RunCrease(dir, "--headless -- --frames 2");
    EXPECT_EQ(stray.exitCode, 2);
    EXPECT_NE(stray.err.find("unexpected argument '2'"), std::string::npos) << stray.err;
}

TEST(CommandLine, HelpThatCannotBeWrittenFails) {
    const fs::path dir = WorkDir();
    for (const char* flag : {"--help", "--version"}) {
        const std::string cmd = "'" + CreaseBinary() + "' " + flag + " >/dev/full 2>'" +
                                (dir / "err.txt").string() + "'";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 0) << flag;
        EXPECT_NE(crease::testing::ReadTextFile(dir / "err.txt").find("cannot write"),
                  std::string::npos);
    }
}

TEST(CommandLine, AValueIsQuotedShort) {
    const fs::path dir = WorkDir();
    const CreaseRun run = RunCrease(dir, "--headless --mode " + std::string(100000, 'x'));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_LT(run.err.size(), 400u) << run.err.substr(0, 400);
}

TEST(CommandLine, AFolderIsNoScript) {
    const fs::path dir = WorkDir();
    fs::create_directories(dir / "scripts");
    const CreaseRun run = RunCrease(dir, "--headless --frames 3 --script scripts");
    ExpectOneLineNaming(run, 2, "scripts: is a folder");
}

TEST(CommandLine, SurfacesBeyondWhatTheRendererDrawsAreRefused) {
    const fs::path dir = WorkDir();
    for (const char* size : {"16384x16384", "10000x10000", "8193x100"})
        EXPECT_EQ(RunCrease(dir, std::string("--headless --frames 2 --size ") + size).exitCode, 2)
            << size;
    std::ofstream(dir / "grow.txt") << "1 size 9000x9000\n";
    const CreaseRun run = RunCrease(dir, "--headless --frames 3 --script grow.txt");
    ExpectOneLineNaming(run, 2, "grow.txt:1:");
}

// Window-system errors belong in a bug report: an X server that refuses the
// connection says why, and the game's own line follows.
TEST(DesktopStart, WhatTheWindowSystemSaysIsKept) {
    if (std::system("command -v xvfb-run >/dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
    const fs::path dir = WorkDir();
    const CreaseRun run = RunCrease(
        dir, "--frames 1",
        "xvfb-run -a env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 XAUTHORITY=/nonexistent ");
    EXPECT_NE(run.err.find("uthoriz"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("crease: no display available"), std::string::npos) << run.err;
}

}  // namespace

namespace {

// A script may put the pointer anywhere a number reaches; the game sees it
// held within reach, and the sheet it cuts and folds stays drawable.
TEST(Scripts, PointersNoWindowReportsNeverBreakTheSheet) {
    const fs::path dir = WorkDir();
    // A cut across the sheet with a far excursion on the way, then a drag of
    // a part that goes far off and comes back.
    std::ofstream(dir / "far.txt") << "10 down w -12 1\n"
                                      "11 move w 1e28 -1e28\n"
                                      "12 move s -3e38 3e38\n"
                                      "13 move w 12 1.2\n"
                                      "14 up w 12 1.2\n"
                                      "20 down w 0 6\n"
                                      "21 move w 1e28 1e28\n"
                                      "22 move w 0 -1e30\n"
                                      "23 move w 0 3\n"
                                      "30 up w 0 3\n"
                                      "31 dump end.json\n";
    const CreaseRun run =
        RunCrease(dir,
                  "--headless --frames 40 --level 2 --set PlayTutorial=1 --script far.txt "
                  "--screenshot end.png");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(dir / "end.png"));
    std::ifstream in(dir / "end.json");
    const nlohmann::json sheet = nlohmann::json::parse(in)["sections"]["sheet"];
    EXPECT_TRUE(sheet["isSliced"].get<bool>()) << "the far excursion still cut the sheet";
    for (const auto& v : sheet["vertices"])
        for (const auto& c : v) EXPECT_TRUE(c.is_number()) << sheet["vertices"];  // NaN: null
    // Beyond what a float holds is refused as a script line.
    std::ofstream(dir / "huge.txt") << "1 down s 1e39 0\n";
    EXPECT_EQ(RunCrease(dir, "--headless --frames 3 --script huge.txt").exitCode, 2);
}

}  // namespace
