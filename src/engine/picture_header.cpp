/*
 * Reads the format and pixel size from the leading bytes of a PNG or JPEG without decoding any
 * pixels. The signature picks one of two parsers; each checks the buffer's length before it reads
 * a field and returns an empty result when the bytes run out.
 */
#include "engine/picture_header.h"

#include <algorithm>

namespace engine {
namespace {

// The caller makes sure four bytes exist from `at`. Each byte is widened to unsigned first, since
// a promoted int shifted left by 24 could reach the sign bit.
std::uint32_t BigEndian32(const std::vector<std::uint8_t>& b, size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
           std::uint32_t{b[at + 2]} << 8 | std::uint32_t{b[at + 3]};
}
int BigEndian16(const std::vector<std::uint8_t>& b, size_t at) {
    return b[at] << 8 | b[at + 1];
}

std::optional<PictureHeader> ReadPngHeader(const std::vector<std::uint8_t>& b) {
    // Signature, then the IHDR chunk: length, type, width, height.
    if (b.size() < 24 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R')
        return std::nullopt;
    const std::uint32_t w = BigEndian32(b, 16), h = BigEndian32(b, 20);
    // Larger values would not fit the int fields; zero passes through unchanged.
    if (w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return std::nullopt;
    return PictureHeader{PictureFormat::Png, static_cast<int>(w), static_cast<int>(h)};
}

bool IsStartOfFrame(std::uint8_t marker) {
    // SOF0..SOF15, except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureHeader> ReadJpegHeader(const std::vector<std::uint8_t>& b) {
    size_t at = 2;  // past SOI
    // Each turn starts on a marker's 0xFF and steps over one segment.
    while (at + 1 < b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        while (at < b.size() && b[at] == 0xFF) ++at;  // fill bytes
        if (at >= b.size()) return std::nullopt;
        const std::uint8_t marker = b[at++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // pixels before any frame
        if (at + 2 > b.size()) return std::nullopt;
        const int length = BigEndian16(b, at);
        if (length < 2) return std::nullopt;
        if (IsStartOfFrame(marker)) {
            // Length, precision, height, width.
            if (length < 7 || at + 7 > b.size()) return std::nullopt;
            // The frame stores height before width, so the later field is passed first.
            return PictureHeader{PictureFormat::Jpeg, BigEndian16(b, at + 5), BigEndian16(b, at + 3)};
        }
        // The length counts its own two bytes but not the marker: with FF E0 at offset 2 and a
        // length of 16, `at` goes from 4 to 20.
        at += static_cast<size_t>(length);
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() >= 8 && std::equal(kPng, kPng + 8, bytes.begin())) return ReadPngHeader(bytes);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return ReadJpegHeader(bytes);
    return std::nullopt;
}

}  // namespace engine
