// The format and size a picture file declares, read from its first bytes
// before anything is decoded: a few bytes can declare a picture far too
// large to hold.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

enum class PictureFormat { Png, Jpeg };

struct PictureHeader {
    PictureFormat format = PictureFormat::Png;
    int width = 0;
    int height = 0;
};

// The format and size a PNG or JPEG declares; none for any other bytes or a
// header that is cut short.
std::optional<PictureHeader> ReadPictureHeader(const std::vector<std::uint8_t>& bytes);

}  // namespace engine
