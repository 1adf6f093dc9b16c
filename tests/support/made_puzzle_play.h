// Playing a puzzle made from a picture through the real binary: a photo-like
// picture written as a PNG, the answer a short run dumps, and a tap-mode
// script that wins it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/texture.h"
#include "platform/sdl/image_codec.h"
#include "support/json_file.h"
#include "support/photo_like.h"
#include "support/run_crease.h"

namespace crease::testing {

inline void WritePhotoPng(const std::filesystem::path& path, int index, int w, int h) {
    const generator::Pixels p = PhotoLikePicture(index, w, h);
    engine::Image image;
    image.width = p.width;
    image.height = p.height;
    image.rgba = p.rgba;
    platform::SdlImageCodec codec;
    std::string error;
    ASSERT_TRUE(codec.SavePng(image, path.string(), &error)) << error;
}

struct MadeAnswer {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, angle = 0;
    bool operator==(const MadeAnswer&) const = default;
};

// The answer of the level a dump shows (all zero when it shows none).
inline MadeAnswer AnswerInDump(const nlohmann::json& dump) {
    const nlohmann::json& a = dump["sections"]["sheet"]["winCheckSliceMode"]["answer"];
    MadeAnswer out;
    if (!a.is_object()) return out;
    out.x1 = a["point1"][0];
    out.y1 = a["point1"][1];
    out.x2 = a["point2"][0];
    out.y2 = a["point2"][1];
    out.angle = a["angle"];
    return out;
}

// A short run's dump of the level the arguments start; `prefix` goes before
// the binary (an environment).
inline MadeAnswer ProbeAnswer(const std::filesystem::path& dir, const std::string& args,
                              const std::string& prefix = "") {
    std::filesystem::create_directories(dir);
    const auto run = RunCrease(dir, "--headless --mode tap " + args + " --frames 3 --dump-state probe.json", prefix);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return AnswerInDump(ReadJson(dir / "probe.json"));
}

// Taps each half just beyond its answer line, at the line's point nearest
// the sheet's centre, from `frame` on.
inline std::string TapWinScript(const MadeAnswer& a, int frame) {
    const float len = std::hypot(a.x2 - a.x1, a.y2 - a.y1);
    const float ux = (a.x2 - a.x1) / len, uy = (a.y2 - a.y1) / len;
    auto nearest = [&](float px, float py) {
        const float ax = -uy, ay = ux, d = px * ax + py * ay;
        return std::pair{px - ax * d, py - ay * d};
    };
    const auto [h1x, h1y] = nearest(a.x1, a.y1);
    const auto [h2x, h2y] = nearest(a.x2, a.y2);
    auto tap = [](int f, float x, float y) {
        const std::string at = " w " + std::to_string(x) + " " + std::to_string(y) + "\n";
        return std::to_string(f) + " down" + at + std::to_string(f + 2) + " up" + at;
    };
    return tap(frame, h1x - ux * 0.5f, h1y - uy * 0.5f) + tap(frame + 10, h2x + ux * 0.5f, h2y + uy * 0.5f);
}

}  // namespace crease::testing
