// The two checksums a puzzle file carries: the CRC-32 every PNG chunk ends
// with, and the CRC-64 (the XZ one) over a puzzle's definition and pixels.
// They catch damage and edits, not forgery: anyone can compute them again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace puzzle_file {

class Crc32 {
  public:
    void Add(const std::uint8_t* bytes, std::size_t count);
    void Add(std::string_view text) { Add(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()); }
    std::uint32_t Value() const { return ~state_; }

  private:
    std::uint32_t state_ = 0xFFFFFFFFu;
};

class Crc64 {
  public:
    void Add(const std::uint8_t* bytes, std::size_t count);
    void Add(std::string_view text) { Add(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()); }
    void AddUint32(std::uint32_t value);  // little-endian
    std::uint64_t Value() const { return ~state_; }

  private:
    std::uint64_t state_ = ~std::uint64_t{0};
};

}  // namespace puzzle_file
