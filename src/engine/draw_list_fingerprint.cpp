/*
 * Hashes a draw list into one 64-bit number, command by command in list order. Each command's
 * `order` is not hashed; its place in the list stands for it.
 */
#include <cstring>

#include "engine/draw_list.h"

namespace engine {
namespace {

// FNV-1a over the raw bytes, 64 bits.
class Digest {
  public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 1099511628211ull;
        }
    }
    // Hashes the object's own bytes, so T must have no padding or pointers: those can differ
    // between equal values.
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t DrawList::Fingerprint() const {
    Digest d;
    d.Value(clearColor);
    d.Value(commands.size());
    for (const DrawCommand& c : commands) {
        d.Value(c.layer);
        d.Value(c.depth);
        // Id and version stand in for the pixels, which are not read.
        d.Value(c.texture ? c.texture->id() : 0);
        d.Value(c.texture ? c.texture->version() : 0u);
        d.Value(c.texture ? c.texture->smooth() : false);
        d.Value(c.clipped);
        // A leftover rectangle on an unclipped command does not affect the digest.
        if (c.clipped) d.Value(c.clip);
        // The counts mark where each array ends, so vertex bytes cannot pass for index bytes.
        d.Value(c.vertices.size());
        if (!c.vertices.empty()) d.Bytes(c.vertices.data(), c.vertices.size() * sizeof(DrawVertex));
        d.Value(c.indices.size());
        if (!c.indices.empty()) d.Bytes(c.indices.data(), c.indices.size() * sizeof(int));
    }
    return d.value();
}

}  // namespace engine
