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

TEST_P(PortraitScreens, DrawTheirPixelsAsBefore) {
    const auto [size, index] = GetParam();
    const fs::path dir = crease::testing::WorkDir();
    const size_t i = static_cast<size_t>(index);
    std::string screen, args;
    if (i < crease::testing::EveryScreenName().size()) {
        const crease::testing::ScreenVisit v = crease::testing::EveryScreen(dir, i);
        screen = v.name;
        std::ofstream(dir / "script.txt") << v.script;
        args = v.args + " --script script.txt --frames " + std::to_string(v.frames);
    } else {
        // The notice of a save that cannot be written (a link in its place).
        screen = "save-notice";
        fs::create_directories(dir / "data");
        fs::create_symlink(dir / "elsewhere.db", dir / "data" / "progress.db");
        args = "--level 3 --frames 60";
    }
    const auto run = crease::testing::RunCrease(
        dir, std::string("--headless --size ") + size + " " + args + " --screenshot shot.png");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string got = Fingerprint(crease::testing::LoadPng(dir / "shot.png"));
    EXPECT_EQ(got, ExpectedFor(size, screen))
        << screen << " at " << size << " draws other pixels; if on purpose, the line is\n"
        << "    {\"" << size << "\", \"" << screen << "\", \"" << got << "\"},";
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
