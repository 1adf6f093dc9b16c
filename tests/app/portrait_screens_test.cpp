// The portrait screens stay as they were drawn before the game learnt other
// shapes: every screen at 1080 x 1920 and 540 x 960, reached as a player
// reaches it, draws exactly the pixels it drew then. A screen changed on
// purpose gets its new fingerprint here (the failure prints it).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "support/every_screen.h"
#include "support/png_file.h"
#include "support/run_crease.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;

namespace {

struct Expected {
    const char* size;
    const char* screen;
    const char* fingerprint;  // FNV-1a of the RGBA bytes, 16 hex digits
};

// clang-format off
constexpr Expected kExpected[] = {
#include "portrait_screens.inc"
};
// clang-format on

std::string Fingerprint(const engine::Image& image) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint8_t b : image.rgba) {
        h ^= b;
        h *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

const char* ExpectedFor(const std::string& size, const std::string& screen) {
    for (const Expected& e : kExpected)
        if (size == e.size && screen == e.screen) return e.fingerprint;
    return "";
}

class PortraitScreens : public ::testing::TestWithParam<std::tuple<const char*, int>> {};

// Draws the screen `index` at `size` and returns its fingerprint; with
// `turned`, the window is turned to landscape and back on the way, between
// two thirds and five sixths of the run, as a player turns a phone.
std::string DrawScreen(const char* size, size_t index, bool turned, std::string& screen) {
    const fs::path dir = crease::testing::WorkDir();
    std::string script, args;
    int frames = 60;
    if (index < crease::testing::EveryScreenName().size()) {
        const crease::testing::ScreenVisit v = crease::testing::EveryScreen(dir, index);
        screen = v.name;
        script = v.script;
        args = v.args;
        frames = v.frames;
    } else {
        // The notice of a save that cannot be written (a link in its place).
        screen = "save-notice";
        fs::create_directories(dir / "data");
        fs::create_symlink(dir / "elsewhere.db", dir / "data" / "progress.db");
        args = "--level 3";
    }
    if (turned) {
        int w = 0, h = 0;
        std::sscanf(size, "%dx%d", &w, &h);
        script += std::to_string(frames * 2 / 3) + " size " + std::to_string(h) + "x" +
                  std::to_string(w) + "\n" + std::to_string(frames * 5 / 6) + " size " + size +
                  "\n";
    }
    std::ofstream(dir / "script.txt") << script;
    const auto run = crease::testing::RunCrease(
        dir, std::string("--headless --size ") + size + " " + args +
                 " --script script.txt --frames " + std::to_string(frames) +
                 " --screenshot shot.png");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return Fingerprint(crease::testing::LoadPng(dir / "shot.png"));
}

TEST_P(PortraitScreens, DrawTheirPixelsAsBefore) {
    const auto [size, index] = GetParam();
    std::string screen;
    const std::string got = DrawScreen(size, static_cast<size_t>(index), false, screen);
    EXPECT_EQ(got, ExpectedFor(size, screen))
        << screen << " at " << size << " draws other pixels; if on purpose, the line is\n"
        << "    {\"" << size << "\", \"" << screen << "\", \"" << got << "\"},";
}

// A phone turned to landscape and back shows every screen as it was.
TEST_P(PortraitScreens, TurnedAndBackDrawTheirPixelsAsBefore) {
    const auto [size, index] = GetParam();
    std::string screen;
    const std::string got = DrawScreen(size, static_cast<size_t>(index), true, screen);
    EXPECT_EQ(got, ExpectedFor(size, screen)) << screen << " at " << size << " turned and back";
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<const char*, int>>& info) {
    const size_t i = static_cast<size_t>(std::get<1>(info.param));
    const auto& names = crease::testing::EveryScreenName();
    std::string screen = i < names.size() ? names[i] : "save-notice";
    for (char& c : screen)
        if (c == '-') c = '_';
    return std::string(std::get<0>(info.param)) + "_" + screen;
}

INSTANTIATE_TEST_SUITE_P(
    Portrait, PortraitScreens,
    ::testing::Combine(
        ::testing::Values("1080x1920", "540x960"),
        ::testing::Range(0, static_cast<int>(crease::testing::EveryScreenName().size() + 1))),
    CaseName);

}  // namespace
