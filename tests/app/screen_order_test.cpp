// What is drawn over what while screens slide, through the real game's
// screenshots at 1080 x 1920: the completion screen sliding out over the
// level select it leads to, and the fireworks under the completion title.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/texture.h"

#include "support/png_file.h"
#include "support/run_crease.h"
#include "support/tap_win_script.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;

namespace {

float Brightness(engine::Color c) {
    return (c.r + c.g + c.b) / 3;
}

// Level 3 won by taps; the completion screen answers from frame 320.
fs::path WinThen(const std::string& after, int frames) {
    const fs::path dir = crease::testing::WorkDir();
    std::ofstream(dir / "script.txt") << crease::testing::TapWinScript(dir, 3, 10) + after;
    const auto run = crease::testing::RunCrease(
        dir, "--headless --size 1080x1920 --set PlayTutorial=1 --mode tap --level 3 --frames " +
                 std::to_string(frames) + " --script script.txt");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return dir;
}

// The locked tile of level 4, in the first row of the level select.
constexpr int kTileX = 540, kTileY = 640;

TEST(ScreenOrder, TheCompletionScreenSlidesOutOverTheLevelSelect) {
    const fs::path dir = WinThen("320 key escape\n326 shot sliding.png\n345 shot after.png\n", 346);
    const engine::Image sliding = crease::testing::LoadPng(dir / "sliding.png");
    const engine::Image after = crease::testing::LoadPng(dir / "after.png");
    // Its dimming lies over the tiles while it slides: the tile is darker.
    const float under = Brightness(sliding.GetPixel(kTileX, kTileY));
    const float bare = Brightness(after.GetPixel(kTileX, kTileY));
    EXPECT_LT(under, bare - 0.15f) << "the tiles are drawn over the sliding screen";
}

TEST(ScreenOrder, TheFireworksBurstUnderTheCompletionTitle) {
    // The bursts of the fireworks, then the screen at rest without them.
    std::string shots;
    for (int f = 240; f <= 480; f += 20)
        shots += std::to_string(f) + " shot fw" + std::to_string(f) + ".png\n";
    const fs::path dir = WinThen(shots + "600 shot rest.png\n", 601);
    const engine::Image rest = crease::testing::LoadPng(dir / "rest.png");
    // The title's band, text and stars included, is the same in every frame.
    int covered = 0;
    for (int f = 240; f <= 480; f += 20) {
        const engine::Image shot =
            crease::testing::LoadPng(dir / ("fw" + std::to_string(f) + ".png"));
        for (int y = 250; y <= 370; y += 2)
            for (int x = 60; x <= 1020; x += 2) {
                const engine::Color a = shot.GetPixel(x, y), b = rest.GetPixel(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.06f)
                    ++covered;
            }
    }
    EXPECT_EQ(covered, 0) << "sparks were drawn over the title";
}

}  // namespace
