/*
 * Implements the shared helpers of the service tests: a toy picture format, a minimal PNG writer,
 * a scratch directory and the fixture's set-up and tear-down. TrivialImageBytes builds input that
 * TrivialCodec::Decode accepts, and PngSize reads back the header that EncodePng writes. The
 * fixture hands out plain pointers to its own members, so TearDown has to withdraw them before
 * those members die.
 */
#include "test_support.h"

#include <unistd.h>

#include <fstream>

#include "engine/gui.h"
#include "engine/log.h"
#include "engine/services.h"
#include "services/event_history.h"
#include "services/provider_registry.h"

namespace testing_services {
namespace {

// Returns the running CRC without the final inversion, which PutChunk applies.
std::uint32_t Crc32(const std::uint8_t* data, size_t n, std::uint32_t crc = 0xFFFFFFFFu) {
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        // The subtraction turns the low bit into a mask of all ones or all zeros, so the
        // polynomial is mixed in only when the bit shifted out was 1.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

void PutBE32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
    // The length covers the data alone, while the CRC below also covers the four type bytes, as
    // PNG requires.
    PutBE32(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBE32(out, Crc32(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

}  // namespace

std::optional<engine::Image> TrivialCodec::LoadFile(const std::string&, int, std::string* error) {
    if (error) *error = "not supported";
    return std::nullopt;
}

std::optional<engine::Image> TrivialCodec::Decode(const std::vector<std::uint8_t>& bytes,
                                                  std::string* error) {
    if (bytes.size() < 6 || bytes[0] != 'I' || bytes[1] != 'M' || bytes[2] != 'G' ||
        bytes[3] != '1') {
        if (error) *error = "unknown format";
        return std::nullopt;
    }
    engine::Image image;
    image.width = bytes[4];
    image.height = bytes[5];
    // The size must match exactly, so surplus bytes are refused as well: a 2 x 1 picture needs 6 +
    // 2 * 1 * 4 = 14 bytes.
    if (bytes.size() != 6 + size_t(image.width) * image.height * 4) {
        if (error) *error = "truncated";
        return std::nullopt;
    }
    image.rgba.assign(bytes.begin() + 6, bytes.end());
    return image;
}

std::vector<std::uint8_t> TrivialCodec::EncodePng(const engine::Image& image,
                                                 engine::PngChannels) {
    // Keeps the picture with its alpha, which the written PNG drops because the loop below copies
    // three of every four bytes.
    encoded.push_back(image);
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < 3; ++c)
                raw.push_back(image.rgba[(size_t(y) * image.width + x) * 4 + c]);
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    // Adler-32 over the uncompressed rows, filter bytes included; the zlib stream ends with it in
    // big-endian order.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block holds at most 65535 bytes, so 70000 raw bytes become blocks of 65535 and
    // 4465. The test for pos == 0 lets an empty picture through once, giving the single final
    // block that deflate needs.
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        // The length goes out low byte first, followed by its complement in the same order.
        z.push_back(n & 0xFF);
        z.push_back((n >> 8) & 0xFF);
        z.push_back(~n & 0xFF);
        z.push_back((~n >> 8) & 0xFF);
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
        if (last) break;
    }
    PutBE32(z, (b << 16) | a);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<std::uint8_t> ihdr;
    PutBE32(ihdr, static_cast<std::uint32_t>(image.width));
    PutBE32(ihdr, static_cast<std::uint32_t>(image.height));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    PutChunk(png, "IHDR", ihdr);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});
    return png;
}

std::vector<std::uint8_t> TrivialImageBytes(int width, int height, engine::Color fill) {
    std::vector<std::uint8_t> out = {
        'I', 'M', 'G', '1', static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(height)};
    for (int i = 0; i < width * height; ++i)
        for (float c : {fill.r, fill.g, fill.b, fill.a})
            out.push_back(static_cast<std::uint8_t>(c * 255));
    return out;
}

std::pair<int, int> PngSize(const std::vector<std::uint8_t>& png) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 24 bytes reach just past the height: 8 of signature, 4 of length, 4 of type, then 4 each for
    // width and height.
    if (png.size() < 24 || !std::equal(sig, sig + 8, png.begin())) return {-1, -1};
    if (std::string(png.begin() + 12, png.begin() + 16) != "IHDR") return {-1, -1};
    auto be32 = [&](size_t at) {
        return int(png[at]) << 24 | int(png[at + 1]) << 16 | int(png[at + 2]) << 8 |
               int(png[at + 3]);
    };
    return {be32(16), be32(20)};
}

// A file that cannot be opened yields an empty vector, not an error.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TempDir::TempDir() {
    // mkdtemp overwrites the X characters in place, so the pattern must be a writable string.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "crease-services-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ServicesTest::SetUp() {
    platform.dataDir = (temp.path() / "data").string();
    platform.cacheDir = (temp.path() / "cache" / "crease").string();
    engine::SetPlatform(&platform);
    engine::Media::SetImageCodec(&codec);
    engine::Media::SetScreenCapture(nullptr);
    engine::GUI::Reset();
    engine::Log::Clear();
    services::ClearRecordedEvents();
    services::Install({&ads, nullptr, &library, &remoteConfig, &messaging, &share, &social});
    // The world comes last, once the platform, codec and providers its components may ask for are
    // in place.
    world = std::make_unique<engine::World>();
}

void ServicesTest::TearDown() {
    world.reset();  // joins the service components' worker threads
    services::Uninstall();
    engine::Media::SetImageCodec(nullptr);
    engine::Media::SetScreenCapture(nullptr);
    engine::SetPlatform(nullptr);
    engine::GUI::Reset();
}

}  // namespace testing_services
