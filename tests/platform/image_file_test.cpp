// Pictures read from files: the declared size is checked before anything is
// decoded, and a file is decoded only as the format its name says.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/image_codec.h"

namespace fs = std::filesystem;

namespace {

// Builds only as much of a PNG as a size check needs: the signature, an IHDR with the given size,
// and an IDAT of ten zero bytes. The checksums are zero and there is no IEND, so the result must
// be refused from its header or its name.
std::string PngDeclaring(std::uint32_t w, std::uint32_t h) {
    std::string b = "\x89PNG\r\n\x1a\n";
    // The explicit length keeps the zero bytes, since a plain literal would end at the first one.
    // 0x0d is 13, the IHDR data size: 4 for width, 4 for height, 5 for the rest.
    b += std::string("\0\0\0\x0d", 4) + "IHDR";
    // PNG numbers are big-endian: 60000 is 0xEA60 and goes out as 00 00 EA 60.
    for (std::uint32_t v : {w, h})
        for (int shift : {24, 16, 8, 0}) b += static_cast<char>((v >> shift) & 0xff);
    b += std::string("\x08\x06\0\0\0", 5);  // 8-bit RGBA
    b += std::string("\0\0\0\0", 4);        // CRC (never reached)
    b += std::string("\0\0\0\x0a", 4) + "IDAT" + std::string(10, '\0') + std::string(4, '\0');
    return b;
}

TEST(ImageFile, AHugeDeclaredSizeOrAnotherFormatIsRefusedBeforeDecoding) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("crease-image-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='60000' height='60000'>"
        "<rect width='60000' height='60000' fill='red'/></svg>";
    const struct {
        const char* name;
        std::string bytes;
        const char* said;
    } cases[] = {
        {"huge.png", PngDeclaring(60000, 60000), "declares 60000 x 60000 pixels"},
        {"svg-inside.png", svg, "not a PNG picture"},
        {"png-inside.jpg", PngDeclaring(10, 10), "not a JPEG picture"},
        {"picture.bmp", "BM", "not a .png, .jpg or .svg name"},
    };
    platform::SdlImageCodec codec;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / c.name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before LoadFile reads it.
        std::ofstream(file, std::ios::binary) << c.bytes;
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        EXPECT_FALSE(codec.LoadFile(file.string(), 0, &error));
        // The time limit stands in for "not decoded": 60000 x 60000 pixels at 4 bytes each would
        // be 14.4 GB.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
    }
    // A sound picture still loads.
    engine::Image small(3, 2);
    std::string error;
    ASSERT_TRUE(codec.SavePng(small, (dir / "small.png").string(), &error)) << error;
    const auto loaded = codec.LoadFile((dir / "small.png").string(), 0, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->width, 3);
    fs::remove_all(dir);
}

// A kept photo: JPEG bytes that decode to the picture's size and, within
// the loss of the compression, its colours; alpha is dropped.
TEST(ImageFile, AJpegWrittenFromAPictureDecodesToIt) {
    engine::Image picture(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)) * 4];
            // The factors keep both ramps within a byte: 63 * 4 = 252 and 47 * 5 = 235. Alpha is 0
            // so that the 255 expected below can't be the input's own value carried through.
            p[0] = static_cast<std::uint8_t>(x * 4), p[1] = static_cast<std::uint8_t>(y * 5), p[2] = 128, p[3] = 0;
        }
    platform::SdlImageCodec codec;
    const std::vector<std::uint8_t> jpeg = codec.EncodeJpeg(picture, 90);
    ASSERT_GT(jpeg.size(), 4u);
    // FF D8 is the marker that starts every JPEG stream.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    std::string error;
    const auto decoded = codec.Decode(jpeg, &error);
    ASSERT_TRUE(decoded) << error;
    ASSERT_EQ(decoded->width, 64);
    ASSERT_EQ(decoded->height, 48);
    int worst = 0;
    for (std::size_t i = 0; i < decoded->rgba.size(); i += 4) {
        for (int k = 0; k < 3; ++k)
            worst = std::max(worst, std::abs(decoded->rgba[i + static_cast<std::size_t>(k)] - picture.rgba[i + static_cast<std::size_t>(k)]));
        EXPECT_EQ(decoded->rgba[i + 3], 255);
    }
    EXPECT_LE(worst, 12);
}

}  // namespace
