/*
 * Reads and writes a keyword's text chunk in a PNG held in memory, without decoding the picture.
 * Both the search and the rewrite go through one walk that checks bounds and CRCs and hands each
 * chunk to a visitor. A visitor may have gathered results before the walk meets a problem further
 * on, so both callers look at the returned problem before they give out a text or a file.
 */
#include "puzzle_file/png_chunks.h"

#include <algorithm>
#include <cstring>

#include "puzzle_file/checksum.h"

namespace puzzle_file {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The PNG format's own bound on a chunk's length.
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFFu;

std::uint32_t ReadUint32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void PutUint32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// One chunk as it lies in the file; data points into the caller's bytes and is valid only as long
// as they are. The fifth byte of type stays zero, so it compares as a C string.
struct Chunk {
    std::size_t start = 0;   // of its length field
    std::uint32_t length = 0;
    char type[5] = {};
    const std::uint8_t* data = nullptr;
    // The 12 are the length, type and CRC fields, four bytes each: a header of 13 data bytes
    // starting at 8 ends at 33.
    std::size_t end() const { return start + 12 + length; }
};

// Walks the chunks in order; `visit` sees each one and whether its CRC is right.
// Returns the problem, empty for a whole file.
template <typename Visit>
std::string WalkChunks(const std::vector<std::uint8_t>& png, Visit visit) {
    if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0) return "it is not a PNG file";
    std::size_t at = 8;
    bool first = true;
    while (true) {
        // The subtraction cannot wrap: at starts at 8 in a file of at least 8 bytes, and moves on
        // only past a chunk found to fit.
        if (png.size() - at < 12) return "the file is cut short";
        Chunk c;
        c.start = at;
        c.length = ReadUint32(&png[at]);
        if (c.length > kMaxChunkLength) return "a chunk declares an impossible length";
        if (png.size() - at - 12 < c.length) return "the file is cut short";
        std::memcpy(c.type, &png[at + 4], 4);
        c.data = &png[at + 8];
        Crc32 crc;
        // The CRC covers the type and the data, but not the length field.
        crc.Add(&png[at + 4], 4 + std::size_t{c.length});
        const bool whole = crc.Value() == ReadUint32(&png[at + 8 + c.length]);
        // A damaged critical chunk spoils the picture; a damaged ancillary
        // one (lower-case first letter, such as a text) is passed over, as
        // decoders do.
        const bool critical = (c.type[0] & 0x20) == 0;
        // Returns before the visit, so a visitor gets whole == false only for ancillary chunks.
        if (!whole && critical) return std::string("its ") + c.type + " chunk is damaged";
        if (first && std::strcmp(c.type, "IHDR") != 0) return "it does not begin with a header";
        first = false;
        visit(c, whole);
        at = c.end();
        // Bytes after the end chunk are not looked at and do not make the file invalid.
        if (std::strcmp(c.type, "IEND") == 0) return "";
    }
}

bool IsKeywordChunk(const Chunk& c, const std::string& keyword) {
    // The length must exceed the keyword's, so that the zero byte after it can be read within the
    // data. That zero also keeps a longer keyword with the same beginning from matching.
    return std::strcmp(c.type, "tEXt") == 0 && c.length > keyword.size() &&
           std::memcmp(c.data, keyword.data(), keyword.size()) == 0 && c.data[keyword.size()] == 0;
}

}  // namespace

// Gives a text only when the whole file walks through and exactly one chunk has the keyword;
// otherwise textProblem says why. An empty text is still a text, not a missing one. Width and
// height keep what the header declared even if a later chunk makes the file invalid.
PngTextSearch FindPngText(const std::vector<std::uint8_t>& png, const std::string& keyword,
                          std::size_t maxText) {
    PngTextSearch out;
    int found = 0;
    bool damaged = false;
    out.problem = WalkChunks(png, [&](const Chunk& c, bool whole) {
        if (std::strcmp(c.type, "IHDR") == 0 && c.length >= 8) {
            // Declared sizes above the format's 2^31 - 1 read as that bound.
            out.width = static_cast<int>(std::min<std::uint32_t>(ReadUint32(c.data), kMaxChunkLength));
            out.height = static_cast<int>(std::min<std::uint32_t>(ReadUint32(c.data + 4), kMaxChunkLength));
            return;
        }
        if (!IsKeywordChunk(c, keyword)) return;
        // Counted before the damage and size checks, so a damaged or overlong chunk also makes a
        // second one a duplicate.
        if (++found > 1) return;
        if (!whole) {
            damaged = true;
            return;
        }
        // Without the keyword and its zero: a length of 20 with a 6-byte keyword leaves 13 bytes
        // of text.
        const std::size_t size = c.length - keyword.size() - 1;
        if (size > maxText) {
            out.textProblem = "its puzzle text is longer than " + std::to_string(maxText) + " bytes";
            return;
        }
        out.text.emplace(reinterpret_cast<const char*>(c.data + keyword.size() + 1), size);
    });
    out.valid = out.problem.empty();
    if (found > 1) {
        out.text.reset();
        out.textProblem = "it holds two puzzle texts";
    }
    // A problem with the file itself comes last and replaces whatever was noted about the text.
    if (!out.valid) {
        out.text.reset();
        out.textProblem = out.problem;
    } else if (found == 0) {
        out.textProblem = "it holds no puzzle";
    } else if (damaged && found == 1) {
        out.textProblem = "its puzzle text is damaged";
    }
    return out;
}

// Copies the chunks byte for byte, leaves out those with this keyword and puts the new one just
// before the end chunk, so repeated calls still leave one text.
std::optional<std::vector<std::uint8_t>> WithPngText(const std::vector<std::uint8_t>& png,
                                                     const std::string& keyword,
                                                     const std::string& text) {
    // The smaller of the two keeps the range inside a file shorter than the signature, which the
    // walk then refuses.
    std::vector<std::uint8_t> out(png.begin(), png.begin() + std::min<std::size_t>(8, png.size()));
    const std::string problem = WalkChunks(png, [&](const Chunk& c, bool) {
        if (IsKeywordChunk(c, keyword)) return;
        if (std::strcmp(c.type, "IEND") == 0) {
            const std::size_t length = keyword.size() + 1 + text.size();
            PutUint32(out, static_cast<std::uint32_t>(length));
            // An index rather than a pointer, since the inserts below may move the buffer.
            const std::size_t typeAt = out.size();
            out.insert(out.end(), {'t', 'E', 'X', 't'});
            out.insert(out.end(), keyword.begin(), keyword.end());
            out.push_back(0);
            out.insert(out.end(), text.begin(), text.end());
            Crc32 crc;
            crc.Add(&out[typeAt], out.size() - typeAt);
            PutUint32(out, crc.Value());
        }
        out.insert(out.end(), png.begin() + static_cast<std::ptrdiff_t>(c.start),
                   png.begin() + static_cast<std::ptrdiff_t>(c.end()));
    });
    // Checked after building: a length too big for its field was cut by the cast above, but that
    // output is thrown away here. PNG keywords have 1 to 79 bytes.
    if (!problem.empty() || keyword.empty() || keyword.size() > 79 ||
        keyword.size() + 1 + text.size() > kMaxChunkLength)
        return std::nullopt;
    return out;
}

}  // namespace puzzle_file
