/*
 * Runs each byte through a 256-entry table computed at compile time, carrying the state between
 * calls, so several Add calls in a row give the same sum as one call over the joined bytes.
 */
#include "puzzle_file/checksum.h"

#include <array>

namespace puzzle_file {

namespace {

// Reflected table-driven CRCs: PNG's polynomial and ECMA-182's (as XZ uses it).
template <typename Word, Word kPolynomial>
constexpr std::array<Word, 256> CrcTable() {
    std::array<Word, 256> table{};
    for (unsigned n = 0; n < 256; ++n) {
        Word c = n;
        // Eight single-bit steps per entry. For n = 128, seven shifts bring the bit down to 1 and
        // the eighth leaves the polynomial itself.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? static_cast<Word>(kPolynomial ^ (c >> 1)) : static_cast<Word>(c >> 1);
        table[n] = c;
    }
    return table;
}

constexpr auto kCrc32Table = CrcTable<std::uint32_t, 0xEDB88320u>();
constexpr auto kCrc64Table = CrcTable<std::uint64_t, 0xC96C5795D7870F42ull>();

}  // namespace

void Crc32::Add(const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) state_ = kCrc32Table[(state_ ^ bytes[i]) & 0xFFu] ^ (state_ >> 8);
}

void Crc64::Add(const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) state_ = kCrc64Table[(state_ ^ bytes[i]) & 0xFFu] ^ (state_ >> 8);
}

void Crc64::AddUint32(std::uint32_t value) {
    // Split by shifts, so the sum is the same on any machine: 0x01020304 goes in as 04 03 02 01.
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                               static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    Add(b, 4);
}

}  // namespace puzzle_file
