// A level's first frame shows no cut bar: the sheet is made during a frame's
// update and drawn in that frame before its own start step has hidden the
// bar, which once showed as a red square in the middle of the screen. Through
// the real game: a start with --level, and a replay (R) that makes the sheet
// again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/json_file.h"
#include "support/png_file.h"
#include "support/run_crease.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;

namespace {

// Pixels of the cut bar's colour (or black, in High contrast) in a box
// around the middle of the screen, where a bar of no length sits.
int BarPixelsInTheMiddle(const fs::path& shot, bool highContrast) {
    const engine::Image image = crease::testing::LoadPng(shot);
    const int r = highContrast ? 0 : 225, g = highContrast ? 0 : 72, b = highContrast ? 0 : 60;
    int count = 0;
    for (int y = image.height / 2 - 40; y < image.height / 2 + 40; ++y)
        for (int x = image.width / 2 - 40; x < image.width / 2 + 40; ++x) {
            const std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            if (std::abs(p[0] - r) <= 2 && std::abs(p[1] - g) <= 2 && std::abs(p[2] - b) <= 2)
                ++count;
        }
    return count;
}

TEST(LevelStartFrame, TheFirstFrameOfALevelShowsNoCutBar) {
    for (const bool highContrast : {false, true}) {
        SCOPED_TRACE(highContrast ? "high contrast" : "normal");
        const fs::path dir = crease::testing::WorkDir();
        std::ofstream(dir / "script.txt") << "0 shot start.png\n0 dump start.json\n";
        const auto run = crease::testing::RunCrease(
            dir, std::string("--headless --size 540x960 --level 12 --set PlayTutorial=1"
                             " --frames 2 --script script.txt") +
                     (highContrast ? " --high-contrast" : ""));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_FALSE(crease::testing::ReadJson(dir / "start.json")["sections"]["sheet"]
                         ["lineSlicerShown"]
                             .get<bool>());
        EXPECT_EQ(BarPixelsInTheMiddle(dir / "start.png", highContrast), 0);
    }
}

TEST(LevelStartFrame, AReplayedLevelsFirstFrameShowsNoCutBar) {
    const fs::path dir = crease::testing::WorkDir();
    std::ofstream(dir / "script.txt") << "60 key r\n60 shot r0.png\n61 shot r1.png\n"
                                         "62 shot r2.png\n61 dump r1.json\n";
    const auto run = crease::testing::RunCrease(
        dir, "--headless --size 540x960 --level 12 --set PlayTutorial=1 --frames 63"
             " --script script.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* shot : {"r0.png", "r1.png", "r2.png"}) {
        SCOPED_TRACE(shot);
        EXPECT_EQ(BarPixelsInTheMiddle(dir / shot, false), 0);
    }
    EXPECT_FALSE(
        crease::testing::ReadJson(dir / "r1.json")["sections"]["sheet"]["lineSlicerShown"]
            .get<bool>());
}

}  // namespace
