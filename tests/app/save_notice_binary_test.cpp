// The real binary with a save it cannot use: the player sees the notice on
// screen for a few seconds, plays on, and nothing is written through a link.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/texture.h"
#include "support/png_file.h"
#include "support/run_crease.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;

namespace {

using crease::testing::LoadPng;
using crease::testing::WorkDir;

// A file that is missing or empty makes parse throw, so a dump the game never wrote fails the test
// here instead of giving an empty object.
nlohmann::json LoadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// Pixels of the notice's dark card in the band where it sits (540 x 960:
// 200 design units above the bottom edge, half a pixel each).
int NoticePixels(const engine::Image& image) {
    const engine::Color ink = engine::Color::FromRGB(82, 53, 31);
    int n = 0;
    // The band is 30 rows by 460 columns, 13800 pixels, so the 4000 asked for below is about 29
    // percent of it and the 200 allowed about 1.4 percent.
    for (int y = 845; y < 875; ++y)
        for (int x = 40; x < 500; ++x) {
            const engine::Color c = image.GetPixel(x, y);
            // Channels run from 0 to 1, so 0.05 summed over all three is about 12 steps of 255.
            n += std::abs(c.r - ink.r) + std::abs(c.g - ink.g) + std::abs(c.b - ink.b) < 0.05f;
        }
    return n;
}

// Each dump shares its frame with a shot, so state and picture describe the same moment. No
// --frames is passed, so the quit line ends the run.
const char* kScript =
    "60 dump shown.json\n"
    "60 shot shown.png\n"
    "400 dump gone.json\n"
    "400 shot gone.png\n"
    "401 quit\n";

TEST(SaveNoticeBinary, ALinkedSaveIsToldOnScreenAndNotWrittenThrough) {
    const fs::path dir = WorkDir();
    fs::create_directories(dir / "data");
    // The link dangles: its target is never created here, so the target existing after the run
    // means something wrote through the link.
    fs::create_symlink(dir / "elsewhere.db", dir / "data" / "progress.db");
    std::ofstream(dir / "input.txt") << kScript;
    const auto run = crease::testing::RunCrease(
        dir, "--headless --size 540x960 --level 3 --script input.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(fs::exists(dir / "elsewhere.db")) << "the link's target was created";
    // is_symlink looks at the link itself, so this also fails if the save replaced it with a
    // regular file.
    EXPECT_TRUE(fs::is_symlink(dir / "data" / "progress.db"));

    const auto shown = LoadJson(dir / "shown.json")["sections"]["saving"];
    EXPECT_EQ(shown["cannotSave"], true);
    EXPECT_EQ(shown["noticeShown"], true);
    EXPECT_EQ(shown["noticeText"], "Progress can't be saved right now");
    EXPECT_GT(NoticePixels(LoadPng(dir / "shown.png")), 4000) << "the card is on screen";

    const auto gone = LoadJson(dir / "gone.json")["sections"]["saving"];
    EXPECT_EQ(gone["told"], true);
    EXPECT_EQ(gone["noticeShown"], false);
    EXPECT_LT(NoticePixels(LoadPng(dir / "gone.png")), 200) << "the card went away";
}

// The counterpart without a link: its low pixel count shows that the level's own picture has
// hardly any of the card's colour in the band.
TEST(SaveNoticeBinary, AWorkingSaveShowsNoNotice) {
    const fs::path dir = WorkDir();
    std::ofstream(dir / "input.txt") << kScript;
    const auto run = crease::testing::RunCrease(
        dir, "--headless --size 540x960 --level 3 --script input.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto shown = LoadJson(dir / "shown.json")["sections"]["saving"];
    EXPECT_EQ(shown["cannotSave"], false);
    EXPECT_EQ(shown["told"], false);
    EXPECT_LT(NoticePixels(LoadPng(dir / "shown.png")), 200);
    EXPECT_TRUE(fs::is_regular_file(dir / "data" / "progress.db"));
}

}  // namespace
