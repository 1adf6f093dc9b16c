// Every screen walked by the keyboard focus alone, through the real game:
// keys at 1080 x 1920, the gamepad at 1800 x 1400, every path into the level
// select (the HUD's back button, Start from the main menu and from a level,
// the level-complete screen's grid button), the level-complete screen, the
// special-level offer and the house video's close button. Each step's dump
// names the focused screen and button; where the ring shows, the screenshot
// of the same frame has the ring's colours around that button, and where it
// does not, it has not.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/focus_ring.h"
#include "engine/texture.h"

#include "support/png_file.h"
#include "support/json_file.h"
#include "support/run_crease.h"
#include "support/tap_win_script.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using crease::testing::LoadPng;

using crease::testing::ReadJson;

int ColourDistance(engine::Color c, engine::Color want) {
    return static_cast<int>(std::lround(std::abs(c.r - want.r) * 255 +
                                        std::abs(c.g - want.g) * 255 +
                                        std::abs(c.b - want.b) * 255));
}

// One step of a walk: the input of its frame, then what the dump must say.
struct Step {
    std::string input;  // "key down", "pad a", "" for none
    std::string screen;
    std::string button;  // "" for no button focused
    bool visible = true;
    int wait = 30;  // frames until the dump
    bool highContrast = false;
};

struct Walk {
    std::string size;  // WxH
    std::string args;
    std::string prelude;  // script lines before the first step (a win by taps)
    int start = 200;      // the first step's frame
    std::vector<Step> steps;
};

// Checks the ring's two outlines at the middle of the button's left edge.
void ExpectRing(const engine::Image& shot, const json& focus, float scale, bool shows,
                bool highContrast, const std::string& where) {
    const engine::FocusRingLook& look =
        highContrast ? engine::kFocusRingHighContrast : engine::kFocusRing;
    ASSERT_TRUE(focus.contains("rect") && focus.contains("ring")) << where << ": " << focus;
    const float rx = focus["rect"][0], ry = focus["rect"][1], rh = focus["rect"][3];
    const float ringX = focus["ring"][0];
    EXPECT_NEAR(ringX, rx - look.outerWidth * scale, 1.0f) << where;
    const int y = static_cast<int>(ry + rh / 2);
    const int outerX = static_cast<int>(ringX + (look.outerWidth - look.innerWidth) * scale / 2);
    const int innerX = static_cast<int>(rx - look.innerWidth * scale / 2);
    ASSERT_TRUE(outerX >= 0 && innerX < shot.width && y >= 0 && y < shot.height) << where;
    const engine::Color outer = shot.GetPixel(outerX, y), inner = shot.GetPixel(innerX, y);
    if (shows) {
        EXPECT_LE(ColourDistance(outer, look.outer), 12)
            << where << " outer at " << outerX << "," << y;
        // A switch's knob casts a faint shadow over the inner outline.
        EXPECT_LE(ColourDistance(inner, look.inner), 20)
            << where << " inner at " << innerX << "," << y;
    } else {
        EXPECT_TRUE(ColourDistance(outer, look.outer) > 40 ||
                    ColourDistance(inner, look.inner) > 40)
            << where << ": a ring is drawn while hidden";
    }
}

void RunWalk(const Walk& walk) {
    const fs::path dir = crease::testing::FreshWorkDir("crease-focus-walk");
    std::string script = walk.prelude;
    int frame = walk.start;
    std::vector<int> dumpFrames;
    for (const Step& s : walk.steps) {
        if (!s.input.empty()) script += std::to_string(frame) + " " + s.input + "\n";
        frame += s.wait;
        script += std::to_string(frame) + " dump d" + std::to_string(frame) + ".json\n";
        script += std::to_string(frame) + " shot s" + std::to_string(frame) + ".png\n";
        dumpFrames.push_back(frame);
        ++frame;
    }
    std::ofstream(dir / "script.txt") << script;
    const auto run = crease::testing::RunCrease(
        dir, "--headless --size " + walk.size + " " + walk.args + " --script script.txt --frames " +
                 std::to_string(frame + 2));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int w = 0, h = 0;
    std::sscanf(walk.size.c_str(), "%dx%d", &w, &h);
    // The UI maps its 1080 x 1920 design onto the screen; on a screen wider
    // than tall the screens lay out on the turned 1920 x 1080 frame, and the
    // ring widens with them. The video's own close button keeps the design's.
    const float designScale =
        std::min(static_cast<float>(w) / 1080.0f, static_cast<float>(h) / 1920.0f);
    const float frameScale =
        w > h ? std::min(static_cast<float>(w) / 1920.0f, static_cast<float>(h) / 1080.0f)
              : designScale;
    for (std::size_t i = 0; i < walk.steps.size(); ++i) {
        const Step& s = walk.steps[i];
        const std::string where =
            "step " + std::to_string(i) + " (" + s.input + ") at " + walk.size;
        const json focus =
            ReadJson(dir / ("d" + std::to_string(dumpFrames[i]) + ".json"))["sections"]["focus"];
        EXPECT_EQ(focus.value("screen", ""), s.screen) << where << ": " << focus;
        const json& button = focus.contains("button") ? focus["button"] : json(nullptr);
        EXPECT_EQ(button.is_string() ? button.get<std::string>() : "", s.button) << where;
        EXPECT_EQ(focus.value("visible", false), s.visible) << where;
        if (s.button.empty()) continue;
        const float scale = focus.value("screen", "") == "overlay" ? designScale : frameScale;
        ExpectRing(LoadPng(dir / ("s" + std::to_string(dumpFrames[i]) + ".png")), focus, scale,
                   s.visible, s.highContrast, where);
    }
}

constexpr const char* kArgs =
    "--set PlayingMap=5 --set IsUnlockedMap5=1 --set PlayTutorial=1 --ads house";

TEST(FocusWalk, KeysReachEveryMenuTheHudAndTheLevelSelect) {
    Walk walk{"1080x1920", kArgs, "", 200, {}};
    walk.steps = {
        {"", "MainMenuUI", "Play", false},
        {"key down", "MainMenuUI", "MakePuzzle"},
        {"key right", "MainMenuUI", "Daily"},
        {"key left", "MainMenuUI", "MakePuzzle"},
        {"key down", "MainMenuUI", "Setting"},
        {"key right", "MainMenuUI", "Language"},
        {"key enter", "SelectLanguageUI", "Lang_English"},
        {"key down", "SelectLanguageUI", "Lang_日本語"},
        {"key right", "SelectLanguageUI", "Lang_한국어"},
        {"key escape", "MainMenuUI", "Language"},
        {"key shift+tab", "MainMenuUI", "Setting"},
        {"key space", "SettingUI", "MusicSwitch"},
        {"key down", "SettingUI", "FxSwitch", true, 5},
        {"key down", "SettingUI", "ReduceMotionSwitch", true, 5},
        {"key down", "SettingUI", "HighContrastSwitch"},
        {"key enter", "SettingUI", "HighContrastSwitch", true, 30, true},
        {"key enter", "SettingUI", "HighContrastSwitch"},
        {"key down", "SettingUI", "Close"},
        {"key enter", "MainMenuUI", "Setting"},
        {"key up", "MainMenuUI", "MakePuzzle"},
        {"key up", "MainMenuUI", "Play"},
        {"key enter", "InGameUI", "", true, 150},
        {"key tab", "InGameUI", "Btn_Back"},
        {"key tab", "InGameUI", "Btn_Replay"},
        {"key tab", "InGameUI", "Btn_WatchAds"},
        {"key tab", "InGameUI", ""},
        {"key shift+tab", "InGameUI", "Btn_WatchAds"},
        {"key left", "InGameUI", "Btn_Replay"},
        {"key up", "InGameUI", "Btn_Back"},
        // Path one into the level select: the HUD's back button.
        {"key enter", "SelectMapUI", "Map5", true, 40},
        {"key down", "SelectMapUI", "Map8"},
        {"key up", "SelectMapUI", "Map5"},
        {"key up", "SelectMapUI", "Map2"},
        {"key up", "SelectMapUI", "Back"},
        {"key enter", "MainMenuUI", "Play", true, 40},
    };
    RunWalk(walk);
}

TEST(FocusWalk, TheGamepadReachesTheMenusTheHudAndTheLevelSelectByStart) {
    Walk walk{"1800x1400", kArgs, "", 200, {}};
    walk.steps = {
        {"", "MainMenuUI", "Play", false},
        {"pad down", "MainMenuUI", "MakePuzzle"},
        {"pad right", "MainMenuUI", "Daily"},
        {"pad left", "MainMenuUI", "MakePuzzle"},
        {"pad down", "MainMenuUI", "Setting"},
        {"pad right", "MainMenuUI", "Language"},
        {"pad a", "SelectLanguageUI", "Lang_English"},
        {"pad b", "MainMenuUI", "Language"},
        {"pad left", "MainMenuUI", "Setting"},
        {"pad a", "SettingUI", "MusicSwitch"},
        {"pad b", "MainMenuUI", "Setting"},
        {"pad up", "MainMenuUI", "MakePuzzle"},
        {"pad up", "MainMenuUI", "Play"},
        // Path two: Start on the main menu.
        {"pad start", "SelectMapUI", "Map5", true, 40},
        {"pad left", "SelectMapUI", "Map4"},
        {"pad b", "MainMenuUI", "Play", true, 40},
        {"pad a", "InGameUI", "", true, 150},
        {"pad y", "InGameUI", "Btn_Back"},
        {"pad y", "InGameUI", "Btn_Replay"},
        {"pad back", "InGameUI", "Btn_Back"},
        {"pad back", "InGameUI", ""},
        // Path three: Start in a level.
        {"pad start", "SelectMapUI", "Map5", true, 40},
        {"pad a", "InGameUI", "", true, 150},
    };
    RunWalk(walk);
}

// On a wide screen the level select's groups are five tiles wide: up and
// down move by five tiles, and on past a group's last row into the next
// group, which the view scrolls into sight.
TEST(FocusWalk, TheArrowKeysWalkTheWideLevelSelectByItsFiveColumns) {
    Walk walk{"1280x800", kArgs, "", 200, {}};
    walk.steps = {
        {"", "MainMenuUI", "Play", false},
        {"pad start", "SelectMapUI", "Map5", true, 40},
        {"key down", "SelectMapUI", "Map10"},
        {"key left", "SelectMapUI", "Map9"},
        {"key down", "SelectMapUI", "Map14"},
        {"key up", "SelectMapUI", "Map9"},
        {"pad up", "SelectMapUI", "Map4"},
        {"key up", "SelectMapUI", "Back"},
    };
    RunWalk(walk);
}

// Level 9 won by two taps (the points come from a first run's dump) opens
// the level-complete screen, whose next button offers special level 1.
std::string WinLevelNine(const fs::path& probeDir) {
    return crease::testing::TapWinScript(probeDir, 9, 10);
}

class FocusWalkAfterAWin : public ::testing::TestWithParam<const char*> {};

TEST_P(FocusWalkAfterAWin, LevelCompleteTheOfferAndTheVideosCloseButton) {
    const fs::path probe = crease::testing::FreshWorkDir("crease-focus-probe");
    Walk walk{GetParam(),
              "--set PlayTutorial=1 --mode tap --level 9 --ads house",
              WinLevelNine(probe),
              300,
              {}};
    walk.steps = {
        {"", "LevelComplete", "BtnNext", false},
        {"key left", "LevelComplete", "BtnClose"},
        {"pad right", "LevelComplete", "BtnNext"},
        {"key enter", "SpecialLevelUI", "BtnPlay", true, 40},
        {"key down", "SpecialLevelUI", "BtnNoThanks"},
        {"pad up", "SpecialLevelUI", "BtnPlay"},
        {"pad a", "overlay", "overlay button", true, 40},
        {"pad b", "SpecialLevelUI", "BtnPlay", true, 40},
    };
    RunWalk(walk);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FocusWalkAfterAWin, ::testing::Values("1080x1920", "1800x1400"),
                         [](const auto& testCase) {
                             return std::string(testCase.param) == "1080x1920" ? "Tall" : "Wide";
                         });

TEST(FocusWalk, StartOnTheLevelCompleteScreenOpensTheLevelSelect) {
    const fs::path probe = crease::testing::FreshWorkDir("crease-focus-probe");
    Walk walk{
        "1080x1920", "--set PlayTutorial=1 --mode tap --level 9", WinLevelNine(probe), 300, {}};
    walk.steps = {
        {"", "LevelComplete", "BtnNext", false},
        // Path four: the level-complete screen (its grid button, by Start).
        {"pad start", "SelectMapUI", "Map11", true, 60},
    };
    RunWalk(walk);
}

}  // namespace
