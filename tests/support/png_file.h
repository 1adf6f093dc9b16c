// A picture file the binary wrote (a screenshot), decoded with the platform's
// codec as the game decodes its own; a file that does not decode fails the
// test and reads as an empty picture.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/texture.h"
#include "platform/sdl/image_codec.h"

namespace crease::testing {

inline engine::Image LoadPng(const std::filesystem::path& path) {
    platform::SdlImageCodec codec;
    std::string error;
    auto image = codec.LoadFile(path.string(), 0, &error);
    EXPECT_TRUE(image) << path << ": " << error;
    return image ? *image : engine::Image{};
}

}  // namespace crease::testing
