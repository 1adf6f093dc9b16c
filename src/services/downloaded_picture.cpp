/*
 * Checks a downloaded picture's declared size before decoding it, so an oversized one is refused
 * without allocating its pixels. BackgroundPictureDecode runs that check and the decode through
 * StartOrRunHere, and the worker fills image_ and error_ before setting finished_. The owner reads
 * both only after finished() turns true.
 */
#include "services/downloaded_picture.h"

#include <algorithm>

#include "engine/thread_start.h"

namespace services {

std::optional<engine::Image> DecodeDownloadedPicture(engine::ImageCodec& codec,
                                                     const std::vector<std::uint8_t>& bytes,
                                                     const PictureLimits& limits,
                                                     std::string* error) {
    auto fail = [&](std::string why) -> std::optional<engine::Image> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const std::optional<PictureHeader> header = ReadPictureHeader(bytes);
    if (!header) return fail("not a PNG or JPEG picture");
    const std::string declared =
        std::to_string(header->width) + " x " + std::to_string(header->height);
    if (header->width <= 0 || header->height <= 0) return fail("declares no pixels (" + declared + ")");
    // The product is taken in 64 bits so that it cannot overflow int. With the default limits 2048
    // x 512 is exactly 1048576 pixels and passes; 2048 x 513 is refused.
    if (header->width > limits.maxSide || header->height > limits.maxSide ||
        std::int64_t{header->width} * header->height > limits.maxPixels)
        return fail("declares " + declared + " pixels, more than a promotion picture may have");
    std::optional<engine::Image> image = codec.Decode(bytes, error);
    if (!image) return std::nullopt;
    // The limits were checked against the header, so pixels of another size would have bypassed
    // them.
    if (image->width != header->width || image->height != header->height)
        return fail("decoded to another size than its header declares (" + declared + ")");
    return image;
}

BackgroundPictureDecode::BackgroundPictureDecode(engine::ImageCodec* codec,
                                                 std::vector<std::uint8_t> bytes,
                                                 PictureLimits limits) {
    if (!codec) {
        error_ = "no picture decoder installed";
        finished_.store(true, std::memory_order_release);
        return;
    }
    worker_ = engine::StartOrRunHere(
        [this, codec, bytes = std::move(bytes), limits] {
            image_ = DecodeDownloadedPicture(*codec, bytes, limits, &error_);
            // Stored last with release order: a poller that sees true also sees the result written
            // above.
            finished_.store(true, std::memory_order_release);
        },
        "a picture's decoding");
}

// The worker writes through `this`, so it must end before the members go.
BackgroundPictureDecode::~BackgroundPictureDecode() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace services
