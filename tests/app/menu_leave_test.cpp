// The main menu's art leaves with the menu: played out with normal motion,
// at once with Reduce motion, and it stays gone when the window changes shape
// during the level. Through the real game, read from the dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/json_file.h"
#include "support/run_crease.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Left {
    json justAfter, later, landscape;
};

// The menu is up from frame 520 (the stored level is past 1); Enter plays.
Left PlayFromTheMenu(const std::string& extra) {
    const fs::path dir = crease::testing::WorkDir();
    std::ofstream(dir / "script.txt") << "530 key enter\n533 dump just.json\n"
                                         "600 dump later.json\n610 size 1800x1400\n"
                                         "620 dump landscape.json\n";
    const auto run = crease::testing::RunCrease(
        dir,
        "--headless --size 1080x1920 --set PlayTutorial=1 --set PlayingMap=4"
        " --set IsUnlockedMap4=1 --frames 621 --script script.txt " +
            extra);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    auto backdrop = [&](const char* name) {
        return crease::testing::ReadJson(dir / name)["sections"]["menus"]["backdrop"];
    };
    return {backdrop("just.json"), backdrop("later.json"), backdrop("landscape.json")};
}

TEST(MenuLeave, WithNormalMotionTheArtPlaysOutThenIsHidden) {
    const Left left = PlayFromTheMenu("");
    EXPECT_TRUE(left.justAfter["active"].get<bool>()) << "the way out is shown";
    EXPECT_EQ(left.justAfter["animation"], "out");
    EXPECT_FALSE(left.later["active"].get<bool>()) << "0.8 s later the art is still drawn";
    EXPECT_FALSE(left.landscape["active"].get<bool>()) << "the fan and boat show at the sides";
}

TEST(MenuLeave, WithReduceMotionTheArtIsHiddenAtOnce) {
    const Left left = PlayFromTheMenu("--reduce-motion");
    EXPECT_FALSE(left.justAfter["active"].get<bool>()) << "the card stands behind the level";
    EXPECT_FALSE(left.later["active"].get<bool>());
    EXPECT_FALSE(left.landscape["active"].get<bool>());
}

}  // namespace
