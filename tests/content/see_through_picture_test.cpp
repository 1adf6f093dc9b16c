// A player's picture with see-through parts is made into a puzzle printed on
// white paper: its clear pixels once read as black, so a cut-out on a clear
// ground became a cut-out on a black sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/made_puzzle.h"
#include "engine/texture.h"
#include "platform/sdl/image_codec.h"
#include "support/photo_like.h"
#include "support/shipped_pack.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(SeeThroughPicture, IsPrintedOnWhitePaper) {
    ShippedPack();  // the platform's picture codec
    const generator::Pixels photo = crease::testing::PhotoLikePicture(3, 300, 400);
    engine::Image image;
    image.width = photo.width;
    image.height = photo.height;
    image.rgba = photo.rgba;
    // The left half clear, as a cut-out's ground; its colour bits black.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width / 2; ++x) image.SetPixel(x, y, {0, 0, 0, 0});
    const fs::path file = crease::testing::WorkDir() / "cut-out.png";
    platform::SdlImageCodec codec;
    std::string error;
    ASSERT_TRUE(codec.SavePng(image, file.string(), &error)) << error;

    const crease::content::MadePuzzle puzzle =
        crease::content::MakePuzzleFromFile(file.string(), generator::Difficulty::Easy);
    ASSERT_TRUE(puzzle.level) << puzzle.refusal;
    const generator::Pixels& finished = puzzle.level->finished;
    // Well inside the clear half, away from the scaled edge between the halves.
    for (const auto& [u, v] : {std::pair{0.1, 0.1}, std::pair{0.25, 0.5}, std::pair{0.4, 0.9}}) {
        const int x = static_cast<int>(u * finished.width), y = static_cast<int>(v * finished.height);
        const std::uint8_t* p = &finished.rgba[(static_cast<size_t>(y) * finished.width + x) * 4];
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_EQ(p[0], 255);
        EXPECT_EQ(p[1], 255);
        EXPECT_EQ(p[2], 255);
        EXPECT_EQ(p[3], 255);
    }
}

}  // namespace
