// Runs the crease binary as a player or a reviewer would, and looks at what it
// wrote: screenshots (decoded with the platform's codec), state dumps, exit codes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/texture.h"

#include "support/png_file.h"
#include "support/run_crease.h"
#include "support/work_dir.h"
#include "support/xvfb.h"

namespace fs = std::filesystem;

namespace {

using crease::testing::LoadPng;
using crease::testing::WorkDir;

using Outcome = crease::testing::CreaseRun;
using crease::testing::RunCrease;

// The placeholder sheet sits in the middle on the paper-coloured background.
void ExpectSheetInTheMiddle(const engine::Image& image) {
    // ASSERT leaves only this helper, not the calling test; it keeps the pixel reads below from an
    // image that failed to load.
    ASSERT_FALSE(image.empty());
    // A pixel near the corner, away from the sheet, stands for the background, so the test holds
    // no colour value of its own.
    const engine::Color background = image.GetPixel(2, 2);
    int differing = 0;
    // Samples the middle third of the height and the middle half of the width, every 7 pixels. At
    // 540x960 that is 46 rows of 39 points, 1794 in all, of which more than 20 must differ.
    for (int y = image.height / 3; y < 2 * image.height / 3; y += 7)
        for (int x = image.width / 4; x < 3 * image.width / 4; x += 7) {
            const engine::Color c = image.GetPixel(x, y);
            if (std::abs(c.r - background.r) + std::abs(c.g - background.g) +
                    std::abs(c.b - background.b) >
                0.1f)
                ++differing;
        }
    EXPECT_GT(differing, 20) << "something is drawn over the background in the middle";
}

// No --size is given, so 540 by 960 is the size a headless run takes by default.
TEST(CreaseBinary, HeadlessRunWritesAPngOfTheFrame) {
    const fs::path dir = WorkDir();
    const Outcome run = RunCrease(dir, "--headless --frames 3 --screenshot out.png");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const engine::Image image = LoadPng(dir / "out.png");
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    ExpectSheetInTheMiddle(image);
}

TEST(CreaseBinary, HeadlessSizeScriptAndDumps) {
    const fs::path dir = WorkDir();
    // The stream is a temporary: it closes at the end of the statement, so the script is complete
    // on disk before the binary starts.
    std::ofstream(dir / "input.txt") << "# press in the middle and let go\n"
                                        "1 down s 150 250\n"
                                        "2 up s 150 250\n"
                                        "2 dump mid.json\n"
                                        "3 shot mid.png\n"
                                        "6 quit\n";
    const Outcome run = RunCrease(dir,
                                  "--headless --size 300x500 --fixed-dt 0.1 --script input.txt "
                                  "--level 1 --dump-state end.json --screenshot end.png");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::ifstream midIn(dir / "mid.json");
    const auto mid = nlohmann::json::parse(midIn);
    EXPECT_EQ(mid["frame"], 2);
    // Frames count from 0 and the dump comes after the clock has moved: frames 0, 1 and 2 at 0.1 s
    // each make 0.3.
    EXPECT_NEAR(mid["time"].get<double>(), 0.3, 1e-5);
    EXPECT_EQ(mid["screen"]["width"], 300);
    EXPECT_EQ(mid["scene"], "GamePlayOldUI");
    std::ifstream endIn(dir / "end.json");
    const auto end = nlohmann::json::parse(endIn);
    EXPECT_EQ(end["frame"], 5) << "quit at 6 makes 5 the last frame";
    EXPECT_TRUE(end["log"].is_array());
    EXPECT_TRUE(end["audio"].is_array());
    // The shot taken by the script is checked by its width and the final one by its height, which
    // covers both sides of 300x500.
    EXPECT_EQ(LoadPng(dir / "mid.png").width, 300);
    EXPECT_EQ(LoadPng(dir / "end.png").height, 500);
}

TEST(CreaseBinary, TerminationSignalEndsTheRunWithItsOutputs) {
    const fs::path dir = WorkDir();
    // No --frames: only the signal ends this run. It is sent once the game
    // has reached its menu (frame 120 under the fixed clock, past the frame
    // that builds the game scene): a signal during the start or that build
    // ends the process within a second, without outputs, however long a
    // loaded machine takes to get there.
    std::ofstream(dir / "input.txt") << "120 dump running.json\n";
    std::ofstream(dir / "term-once-running.sh")
        << "\"$@\" & game=$!\n"
        << "i=0; while [ ! -e running.json ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\n"
        << "kill -TERM $game; wait $game\n";
    const Outcome run = RunCrease(
        dir, "--headless --script input.txt --dump-state end.json --screenshot end.png",
        "sh term-once-running.sh ");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::ifstream in(dir / "end.json");
    ASSERT_TRUE(in) << "the final dump is written";
    EXPECT_GT(nlohmann::json::parse(in)["frame"].get<int>(), 0);
    EXPECT_EQ(LoadPng(dir / "end.png").width, 540);
}

TEST(CreaseBinary, BadArgumentsAndScriptsExitWithTwo) {
    const fs::path dir = WorkDir();
    Outcome run = RunCrease(dir, "--headless --frames many");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--frames"), std::string::npos) << run.err;
    std::ofstream(dir / "bad.txt") << "0 down w 0 0\n# fine so far\n1 hop\n";
    run = RunCrease(dir, "--headless --frames 3 --script bad.txt");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("bad.txt:3:"), std::string::npos) << run.err;
    // Help that was asked for is a success, unlike the usage errors above.
    run = RunCrease(dir, "--help");
    EXPECT_EQ(run.exitCode, 0);
}

// The environment is stripped of both display variables and of any chosen SDL driver, so the run
// finds no window system even when the tests are started from a desktop.
TEST(CreaseBinary, WithoutADisplayTheWindowRunPointsToHeadless) {
    const fs::path dir = WorkDir();
    // A session's runtime folder, as a desktop has one: without it the Wayland
    // library says so on stderr, and that line is kept for bug reports.
    const Outcome run = RunCrease(dir, "--frames 1",
                                  "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                                  "XDG_RUNTIME_DIR='" +
                                      dir.string() + "' ");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line: " << run.err;
}

TEST(CreaseBinary, WindowUnderXvfbDrawsWhatHeadlessDraws) {
    // The shell's "command -v" fails when the program is not found; the test is then skipped, not
    // failed, because a machine without a virtual display can still run the headless tests.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = WorkDir();
    const Outcome window = RunCrease(dir, "--frames 5 --screenshot window.png",
                                     crease::testing::XvfbRun("1280x1024x24"));
    ASSERT_EQ(window.exitCode, 0) << window.err;
    const Outcome headless = RunCrease(dir, "--headless --frames 5 --screenshot headless.png");
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    const engine::Image a = LoadPng(dir / "window.png");
    const engine::Image b = LoadPng(dir / "headless.png");
    // The sizes must match before the comparison, which reads both images at the same coordinates.
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    ExpectSheetInTheMiddle(a);
    // Renderers may differ along edges; most pixels must agree.
    int agree = 0, total = 0;
    // Every fifth pixel each way: 108 by 192 points at 540x960, so total is 20736. The integer
    // bound below is then 19699, and at least 19700 points must agree.
    for (int y = 0; y < a.height; y += 5)
        for (int x = 0; x < a.width; x += 5) {
            const engine::Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            ++total;
            // The three channel differences are added before the test, so 0.06 is the allowance
            // for the whole pixel, about 15 steps of 255 in all.
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 0.06f) ++agree;
        }
    EXPECT_GT(agree, total * 95 / 100) << agree << " of " << total << " sampled pixels agree";
}

TEST(CreaseBinary, FullscreenWindowFillsTheDisplay) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = WorkDir();
    const Outcome run = RunCrease(dir, "--fullscreen --frames 3 --screenshot full.png",
                                  crease::testing::XvfbRun("1024x768x24"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const engine::Image image = LoadPng(dir / "full.png");
    // The picture takes the size of the virtual display, not the 540x960 of a run without
    // --fullscreen.
    ASSERT_EQ(image.width, 1024);
    ASSERT_EQ(image.height, 768);
    ExpectSheetInTheMiddle(image);
    // The corners are drawn too (the background, not the black of an undrawn window).
    for (auto [x, y] : {std::pair{1020, 764}, std::pair{1020, 4}, std::pair{4, 764}})
        EXPECT_GT(image.GetPixel(x, y).r, 0.5f) << x << "," << y;
}

}  // namespace

namespace {

// Level 3 as a player wins it: a stroke that snaps onto answer line 1, then
// the part beyond it carried across by the fold distance, held a while.
std::string WinLevelThreeScript() {
    // The cut is pressed at frame 5, moved on frames 6 to 11 and released at 12. The six steps
    // climb 0.021 each, from 1.997 to 2.123, so the release lies at the height of the last move.
    std::ostringstream s;
    s << "5 down w 0 1.997\n";
    for (int i = 1; i <= 6; ++i)
        s << 5 + i << " move w " << 0.4 * i << " " << 1.997 + 0.021 * i << "\n";
    s << "12 up w 2.397 2.123\n";
    s << "14 down w 0 3.397\n";
    // Frames 15 to 38 carry the part down by 24 steps of 0.198, which is 4.752: from 3.397 to
    // -1.355, next to the release point.
    for (int i = 1; i <= 24; ++i) s << 14 + i << " move w 0 " << 3.397 - 0.198 * i << "\n";
    s << "39 up w 0 -1.353\n";
    // Frames 40 to 99 still run after the release, which gives the win time to be noticed and
    // logged.
    s << "100 quit\n";
    return s.str();
}

// Parses without exceptions: a missing or broken file gives a discarded value, which the caller
// must test with is_discarded before using it.
nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

// Under a fixed clock the window runs the frames a headless run does: the
// same script ends in the same state, whichever back end drew it.
TEST(CreaseBinary, WindowEndsInTheSameStateAsHeadlessForTheSameScript) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = WorkDir();
    { std::ofstream(dir / "win3.txt") << WinLevelThreeScript(); }
    // Both runs write end.json under the same relative name, so each has its own folder; the
    // script lies one level up and is named as ../win3.txt.
    fs::create_directories(dir / "headless");
    fs::create_directories(dir / "window");
    const std::string args =
        "--level 3 --set PlayTutorial=1 --script ../win3.txt --dump-state end.json";
    const Outcome headless = RunCrease(dir / "headless", "--headless " + args);
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    // Only the window run is given its step, 1/60 s. The headless run gets no --fixed-dt, and the
    // comparison relies on its default being the same step.
    const Outcome window = RunCrease(dir / "window", "--fixed-dt 0.016666666666666666 " + args,
                                     crease::testing::XvfbRun("1280x1024x24"));
    ASSERT_EQ(window.exitCode, 0) << window.err;
    nlohmann::json a = ReadJson(dir / "headless" / "end.json");
    nlohmann::json b = ReadJson(dir / "window" / "end.json");
    ASSERT_FALSE(a.is_discarded());
    ASSERT_FALSE(b.is_discarded());
    // Without this, two runs that both missed the win could still end in equal states and pass.
    EXPECT_NE(headless.log.find("Win"), std::string::npos) << "the script wins level 3";
    // The log names the renderer and the sound driver; everything else is the game's.
    a.erase("log");
    b.erase("log");
    for (const auto& [key, value] : a.items())
        EXPECT_EQ(value, b[key]) << "the dump's \"" << key << "\" differs";
    // The loop walks only the keys of a, and b[key] adds a null for a key that b lacks. A key
    // found only in b therefore shows up here, as a larger size.
    EXPECT_EQ(a.size(), b.size());
}

// --present-changes keeps a scripted window run's frames (the same end state
// as headless, the same screenshot as a run that presents every frame) while
// it presents only the frames that changed. Its name starts with Window so
// that it runs with the window tests, without the leak check that the window
// system's unloaded libraries would fail.
TEST(CreaseBinary, WindowScriptThatPresentsOnlyChangesKeepsItsFrames) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = WorkDir();
    {
        std::ofstream script(dir / "win3.txt");
        std::string text = WinLevelThreeScript();
        text.insert(text.rfind("100 quit"), "3 shot start.png\n99 shot end.png\n");
        script << text;
    }
    for (const char* sub : {"headless", "every", "changes"}) fs::create_directories(dir / sub);
    const std::string args =
        "--level 3 --set PlayTutorial=1 --script ../win3.txt --dump-state end.json";
    const std::string window = "--fixed-dt 0.016666666666666666 " + args;
    const Outcome headless = RunCrease(dir / "headless", "--headless " + args);
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    const Outcome every =
        RunCrease(dir / "every", window, crease::testing::XvfbRun("1280x1024x24"));
    ASSERT_EQ(every.exitCode, 0) << every.err;
    const Outcome changes = RunCrease(dir / "changes", window + " --present-changes",
                                      crease::testing::XvfbRun("1280x1024x24"));
    ASSERT_EQ(changes.exitCode, 0) << changes.err;
    nlohmann::json a = ReadJson(dir / "headless" / "end.json");
    nlohmann::json b = ReadJson(dir / "changes" / "end.json");
    ASSERT_FALSE(a.is_discarded());
    ASSERT_FALSE(b.is_discarded());
    a.erase("log");
    b.erase("log");
    for (const auto& [key, value] : a.items())
        EXPECT_EQ(value, b[key]) << "the dump's \"" << key << "\" differs";
    for (const char* shot : {"start.png", "end.png"}) {
        const engine::Image x = LoadPng(dir / "every" / shot), y = LoadPng(dir / "changes" / shot);
        ASSERT_FALSE(x.rgba.empty()) << shot;
        EXPECT_EQ(x.width, y.width) << shot;
        EXPECT_TRUE(x.rgba == y.rgba) << shot << " differs from the run that presents every frame";
    }
    EXPECT_NE(every.log.find("presented 100 of 100 frames"), std::string::npos) << every.log;
    const size_t at = changes.log.find("presented ");
    ASSERT_NE(at, std::string::npos);
    const int presented = std::stoi(changes.log.substr(at + 10));
    EXPECT_GT(presented, 0);
    EXPECT_LT(presented, 100) << "still frames are not presented";
}
