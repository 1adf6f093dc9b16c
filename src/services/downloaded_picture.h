// Pictures that arrive from the network: their declared size is read from the
// file's header and checked before any pixel is decoded, only PNG and JPEG
// are accepted (an SVG can declare any size in a few bytes), and the decode
// runs on a worker thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/media.h"
#include "engine/picture_header.h"
#include "engine/texture.h"

namespace services {

using engine::PictureFormat;
using engine::PictureHeader;
using engine::ReadPictureHeader;

struct PictureLimits {
    int maxSide = 2048;
    std::int64_t maxPixels = std::int64_t{1} << 20;  // 4 MB of RGBA
};

// Checks the header against the limits, then decodes. Empty, with the reason
// in `error`, for anything refused or undecodable.
std::optional<engine::Image> DecodeDownloadedPicture(engine::ImageCodec& codec,
                                                     const std::vector<std::uint8_t>& bytes,
                                                     const PictureLimits& limits,
                                                     std::string* error);

// DecodeDownloadedPicture on a worker thread; the main loop polls finished().
class BackgroundPictureDecode {
  public:
    BackgroundPictureDecode(engine::ImageCodec* codec, std::vector<std::uint8_t> bytes,
                            PictureLimits limits);
    ~BackgroundPictureDecode();  // waits for the worker
    BackgroundPictureDecode(const BackgroundPictureDecode&) = delete;
    BackgroundPictureDecode& operator=(const BackgroundPictureDecode&) = delete;

    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // Valid once finished.
    std::optional<engine::Image>& image() { return image_; }
    const std::string& error() const { return error_; }

  private:
    std::optional<engine::Image> image_;
    std::string error_;
    std::atomic<bool> finished_{false};
    std::thread worker_;
};

}  // namespace services
