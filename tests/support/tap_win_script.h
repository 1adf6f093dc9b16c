// Script lines that win a tap-mode level in the real binary: a tap on each
// half, just beyond its answer line at the line's point nearest the sheet's
// centre. The points come from a first, short run's dump of the level.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include "support/json_file.h"
#include "support/run_crease.h"

namespace crease::testing {

// Taps half 1 at `frame` and half 2 ten frames later; the probe run works in
// a folder of its own under `dir`.
inline std::string TapWinScript(const std::filesystem::path& dir, int level, int frame) {
    const std::filesystem::path probe = dir / ("probe" + std::to_string(level));
    std::filesystem::create_directories(probe);
    const auto run = RunCrease(probe, "--headless --set PlayTutorial=1 --mode tap --level " +
                                          std::to_string(level) +
                                          " --frames 3 --dump-state probe.json");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json a =
        ReadJson(probe / "probe.json")["sections"]["sheet"]["winCheckSliceMode"]["answer"];
    const float x1 = a["point1"][0], y1 = a["point1"][1], x2 = a["point2"][0],
                y2 = a["point2"][1];
    const float len = std::hypot(x2 - x1, y2 - y1);
    const float ux = (x2 - x1) / len, uy = (y2 - y1) / len;
    auto nearest = [&](float px, float py) {
        const float ax = -uy, ay = ux, d = px * ax + py * ay;
        return std::pair{px - ax * d, py - ay * d};
    };
    const auto [h1x, h1y] = nearest(x1, y1);
    const auto [h2x, h2y] = nearest(x2, y2);
    auto tap = [](int f, float x, float y) {
        const std::string at = " w " + std::to_string(x) + " " + std::to_string(y) + "\n";
        return std::to_string(f) + " down" + at + std::to_string(f + 2) + " up" + at;
    };
    return tap(frame, h1x - ux * 0.5f, h1y - uy * 0.5f) +
           tap(frame + 10, h2x + ux * 0.5f, h2y + uy * 0.5f);
}

}  // namespace crease::testing
