// Controls paid by a rewarded video look unavailable while no video can be
// shown, and look as usual again once one has loaded: the hint button, Play
// on the special level's offer and a special level's tile, through the real
// game at 1080 x 1920, checked in the dump and in the screenshot's pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/json_file.h"
#include "support/png_file.h"
#include "support/run_crease.h"
#include "support/tap_win_script.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Where the controls' faces show at 1080 x 1920, clear of their icons and text.
constexpr int kHintFaceX = 905, kHintFaceY = 1800;
constexpr int kPlayFaceX = 840, kPlayFaceY = 1460;

struct Rgb {
    int r, g, b;
};

// Decodes the PNG again on each call. An empty image gives -1 in each channel, more than 6 below
// the darkest reference colour (64), so Near fails on it and no pixel is read.
Rgb PixelAt(const fs::path& png, int x, int y) {
    const engine::Image shot = crease::testing::LoadPng(png);
    if (shot.empty()) return {-1, -1, -1};
    const engine::Color c = shot.GetPixel(x, y);
    // Rounded, not cut off: a stored 232 comes back as a float near 232 / 255, and a product a
    // hair under 232 would be cast to 231.
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

// Each channel may be off by 6 on its own, so kCoral takes a red from 226 to 238. The reference
// colours lie at least 68 apart in red, so no pixel matches two of them.
bool Near(Rgb p, Rgb want) {
    return std::abs(p.r - want.r) <= 6 && std::abs(p.g - want.g) <= 6 &&
           std::abs(p.b - want.b) <= 6;
}

// A grey has no hue; the game's coral is far from one.
bool Grey(Rgb p) {
    // Only neighbouring channels are compared, and brightness is not. kGrey passes with 8 and 8,
    // though its channels are not equal; kCoral fails with 232 - 118 = 114.
    return std::abs(p.r - p.g) <= 12 && std::abs(p.g - p.b) <= 12;
}

constexpr Rgb kCoral{232, 118, 96};
constexpr Rgb kGrey{132, 124, 116};
constexpr Rgb kGreyHighContrast{64, 64, 64};

// Runs the game on the script and returns the folder, where callers find dumps and shots under the
// names their script gave. The frame count has to reach past the last scripted frame: callers pass
// 61 for a dump at 60.
fs::path Play(const std::string& args, const std::string& script, int frames) {
    const fs::path dir = crease::testing::WorkDir();
    std::ofstream(dir / "script.txt") << script;
    const auto run = crease::testing::RunCrease(
        dir, "--headless --size 1080x1920 --set PlayTutorial=1 " + args + " --frames " +
                 std::to_string(frames) + " --script script.txt");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return dir;
}

json Screens(const fs::path& dir, const char* name) {
    return crease::testing::ReadJson(dir / name)["sections"]["screens"];
}

// The badge and the grey are separate flags: the badge stays while the hint still costs a video,
// and hintNoVideo adds that none can be shown.
TEST(VideoLook, TheHintLooksUnavailableWithoutAnyVideo) {
    const fs::path dir = Play("--ads none --level 3", "60 dump d.json\n60 shot s.png\n", 61);
    const json screens = Screens(dir, "d.json");
    EXPECT_FALSE(screens["videoReady"].get<bool>());
    EXPECT_TRUE(screens["hud"]["videoBadge"].get<bool>());
    EXPECT_TRUE(screens["hud"]["hintNoVideo"].get<bool>());
    EXPECT_TRUE(Near(PixelAt(dir / "s.png", kHintFaceX, kHintFaceY), kGrey));
}

TEST(VideoLook, TheHintLooksAsUsualOnceAVideoHasLoaded) {
    // The house video loads 0.3 s into the level: unavailable first, then not.
    const fs::path dir =
        Play("--ads house --level 3",
             "3 dump early.json\n3 shot early.png\n60 dump later.json\n60 shot later.png\n", 61);
    EXPECT_FALSE(Screens(dir, "early.json")["videoReady"].get<bool>());
    EXPECT_TRUE(Screens(dir, "early.json")["hud"]["hintNoVideo"].get<bool>());
    EXPECT_TRUE(Grey(PixelAt(dir / "early.png", kHintFaceX, kHintFaceY)));
    EXPECT_TRUE(Screens(dir, "later.json")["videoReady"].get<bool>());
    EXPECT_FALSE(Screens(dir, "later.json")["hud"]["hintNoVideo"].get<bool>());
    EXPECT_TRUE(Near(PixelAt(dir / "later.png", kHintFaceX, kHintFaceY), kCoral));
}

// Differs from the first test only in the stored IsWatchAdsMap3, so the changed look is down to
// that: with nothing left to pay, a missing provider no longer matters.
TEST(VideoLook, AHintAlreadyPaidNeedsNoVideoAndLooksAsUsual) {
    const fs::path dir =
        Play("--ads none --level 3 --set IsWatchAdsMap3=1", "60 dump d.json\n60 shot s.png\n", 61);
    EXPECT_FALSE(Screens(dir, "d.json")["hud"]["videoBadge"].get<bool>());
    EXPECT_FALSE(Screens(dir, "d.json")["hud"]["hintNoVideo"].get<bool>());
    EXPECT_TRUE(Near(PixelAt(dir / "s.png", kHintFaceX, kHintFaceY), kCoral));
}

TEST(VideoLook, HighContrastGreysDarkerAndAPressStillSaysWhy) {
    const fs::path dir = Play("--ads none --level 3 --set DesktopHighContrast=1",
                              "60 shot s.png\n60 key h\n62 dump told.json\n62 shot told.png\n", 63);
    // kGreyHighContrast is 68 under kGrey in red, so the usual grey would fail here.
    EXPECT_TRUE(Near(PixelAt(dir / "s.png", kHintFaceX, kHintFaceY), kGreyHighContrast));
    const json told = Screens(dir, "told.json");
    EXPECT_EQ(told["videoNotice"]["text"], "No video is available right now");
    EXPECT_TRUE(told["hud"]["hintNoVideo"].get<bool>()) << "the press does not change the look";
}

// The offer after level 9; Play asks for a video.
json Offer(const std::string& ads, fs::path* dir) {
    *dir = crease::testing::WorkDir();
    // Level 9 is won by taps from frame 10 on; Enter at 320 leads to the offer, which has to be
    // open at 370. The taps need the folder first, so Play, which makes its own, does not fit.
    const std::string script = crease::testing::TapWinScript(*dir, 9, 10) +
                               "320 key enter\n370 dump d.json\n370 shot s.png\n";
    std::ofstream(*dir / "script.txt") << script;
    const auto run = crease::testing::RunCrease(
        *dir, "--headless --size 1080x1920 --set PlayTutorial=1 --ads " + ads +
                  " --mode tap --level 9 --frames 371 --script script.txt");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return Screens(*dir, "d.json")["specialLevel"];
}

TEST(VideoLook, TheOffersPlayLooksUnavailableWithoutAnyVideo) {
    fs::path none, house;
    const json without = Offer("none", &none);
    ASSERT_TRUE(without["open"].get<bool>());
    EXPECT_TRUE(without["playVideoMark"].get<bool>());
    EXPECT_TRUE(without["playNoVideo"].get<bool>());
    EXPECT_TRUE(Near(PixelAt(none / "s.png", kPlayFaceX, kPlayFaceY), kGrey));
    const json with = Offer("house", &house);
    ASSERT_TRUE(with["open"].get<bool>());
    EXPECT_FALSE(with["playNoVideo"].get<bool>());
    EXPECT_TRUE(Near(PixelAt(house / "s.png", kPlayFaceX, kPlayFaceY), kCoral));
}

// The level select scrolled to the special tile 10, opened but not paid for.
json SpecialTile(const std::string& ads, fs::path* dir) {
    *dir = Play("--ads " + ads + " --level 9 --set IsUnlockedMap10=1 --set IsUnlockedMap11=1",
                "30 key escape\n70 wheel s 540 960 -3\n130 dump d.json\n130 shot s.png\n", 131);
    // The tiles are listed from level 1, so index 9 is level 10; the test that compares the
    // pictures checks this by indexOfMap.
    return crease::testing::ReadJson(*dir / "d.json")["sections"]["menus"]["selectMap"]["tiles"][9];
}

TEST(VideoLook, ASpecialTileLooksUnavailableWithoutAnyVideo) {
    fs::path none, house;
    const json without = SpecialTile("none", &none);
    ASSERT_EQ(without["indexOfMap"], 10);
    EXPECT_TRUE(without["videoBadge"].get<bool>());
    EXPECT_TRUE(without["noVideo"].get<bool>());
    const json with = SpecialTile("house", &house);
    EXPECT_TRUE(with["videoBadge"].get<bool>());
    EXPECT_FALSE(with["noVideo"].get<bool>());
    // The picture is dimmed: the same point of it is darker without a video.
    const int x = static_cast<int>(with["screen"][0].get<float>()) + 60;
    // The position comes from one dump and serves both pictures, which holds because both runs
    // follow the same script and scroll alike. Both shots are read after the second run, so the
    // runs must not share a folder.
    const int y = static_cast<int>(with["screen"][1].get<float>()) - 28;
    const Rgb dim = PixelAt(none / "s.png", x, y), usual = PixelAt(house / "s.png", x, y);
    // Multiplied before it is divided, as 6 / 10 alone is 0 in integers. A usual sum of 600 lets
    // the dimmed one be at most 359.
    EXPECT_LT(dim.r + dim.g + dim.b, (usual.r + usual.g + usual.b) * 6 / 10);
}

TEST(VideoLook, APaidSpecialTileShowsNoVideoBadge) {
    fs::path dir;
    const json tile = [&] {
        // Unlocked and paid are separate preferences: SpecialTile sets the first two alone, and
        // its tile still has the badge.
        dir = Play(
            "--ads none --level 9 --set IsUnlockedMap10=1 --set IsUnlockedMap11=1"
            " --set IsWatchAdsSpecialLevel10=1",
            "30 key escape\n70 wheel s 540 960 -3\n130 dump d.json\n", 131);
        return crease::testing::ReadJson(dir /
                                         "d.json")["sections"]["menus"]["selectMap"]["tiles"][9];
    }();
    EXPECT_FALSE(tile["videoBadge"].get<bool>());
    EXPECT_FALSE(tile["noVideo"].get<bool>());
}

}  // namespace
