#include "platform/sdl/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <thread>

#include "engine/file_access.h"
#include "engine/picture_header.h"
#include "platform/sdl/surface_image.h"

namespace platform {
namespace {

// The file name's extension in lower case, without the dot.
std::string LowerExtension(const std::string& path) {
    const size_t dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') return {};
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// The largest picture file the game reads, and the largest picture it
// decodes: the staged pictures are at most 1200 pixels wide and a few MB.
constexpr std::size_t kMaxPictureFileBytes = std::size_t{64} << 20;
constexpr int kMaxPictureSide = 8192;
constexpr std::int64_t kMaxPicturePixels = std::int64_t{32} << 20;

std::optional<engine::Image> FromSurface(SDL_Surface* surface, std::string* error) {
    if (!surface) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    engine::Image image = ImageFromSurface(surface);
    SDL_FreeSurface(surface);
    if (image.empty()) {
        if (error) *error = "the picture has no pixels";
        return std::nullopt;
    }
    return image;
}

// An SDL_RWops that appends whatever is written to a byte vector.
SDL_RWops* VectorWriter(std::vector<std::uint8_t>* out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->hidden.unknown.data1 = out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* ctx, Sint64, int whence) -> Sint64 {
        // The PNG writer only asks where it is.
        if (whence != RW_SEEK_CUR) return -1;
        return static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* ptr, size_t size, size_t num) -> size_t {
        auto* v = static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
        const auto* bytes = static_cast<const std::uint8_t*>(ptr);
        v->insert(v->end(), bytes, bytes + size * num);
        return num;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

// What to say when bytes cannot be handed to SDL.
struct ByteFaults {
    std::string empty, tooLarge;
};

// A read-only SDL stream over bytes in memory, or nullptr with the reason in
// `error`: SDL takes no empty memory and counts its size in an int.
SDL_RWops* OpenBytes(const void* data, std::size_t size, const ByteFaults& faults,
                     std::string* error) {
    if (size == 0 || size > static_cast<std::size_t>(INT_MAX)) {
        if (error) *error = size == 0 ? faults.empty : faults.tooLarge;
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw && error) *error = SDL_GetError();
    return rw;
}

}  // namespace

SdlImageCodec::SdlImageCodec() : owner_(std::this_thread::get_id()) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}
SdlImageCodec::~SdlImageCodec() {
    IMG_Quit();
}

std::optional<engine::Image> SdlImageCodec::LoadFile(const std::string& path, int widthHint,
                                                     std::string* error) {
    auto fail = [&](std::string why) -> std::optional<engine::Image> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const engine::FileRead read = engine::ReadRegularFile(path, kMaxPictureFileBytes);
    if (read.missing) return fail("cannot open " + path);
    if (!read.ok) return fail(read.error == path + " is a folder" ? path + " cannot be read" : read.error);
    if (read.bytes.empty()) return fail(path + " is empty");
    const std::vector<std::uint8_t> bytes(read.bytes.begin(), read.bytes.end());
    const std::string ext = LowerExtension(path);
    const bool svg = ext == "svg";
    // Decoded only as the format its name says, never sniffed: a ".png"
    // holding SVG text must not reach the SVG rasteriser. PNG and JPEG
    // declare their size first, and it is checked before any pixel is made.
    std::optional<engine::PictureFormat> wanted;
    if (ext == "png") wanted = engine::PictureFormat::Png;
    if (ext == "jpg" || ext == "jpeg") wanted = engine::PictureFormat::Jpeg;
    if (!svg && !wanted) return fail(path + ": not a .png, .jpg or .svg name");
    if (wanted) {
        const auto header = engine::ReadPictureHeader(bytes);
        if (!header || header->format != *wanted)
            return fail(path + ": not a " + (ext == "png" ? "PNG" : "JPEG") + " picture");
        if (header->width <= 0 || header->height <= 0 || header->width > kMaxPictureSide ||
            header->height > kMaxPictureSide ||
            std::int64_t{header->width} * header->height > kMaxPicturePixels)
            return fail(path + " declares " + std::to_string(header->width) + " x " +
                        std::to_string(header->height) + " pixels, more than a picture may have");
    }
    SDL_RWops* rw =
        OpenBytes(bytes.data(), bytes.size(), {path + " is empty", path + " is too large"}, error);
    if (!rw) return std::nullopt;
    SDL_Surface* s = nullptr;
    if (svg)
        s = widthHint > 0 ? IMG_LoadSizedSVG_RW(rw, widthHint, 0) : IMG_LoadTyped_RW(rw, 0, "SVG");
    else if (*wanted == engine::PictureFormat::Png)
        s = IMG_LoadPNG_RW(rw);
    else
        s = IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    return FromSurface(s, error);
}

std::optional<engine::Image> SdlImageCodec::Decode(const std::vector<std::uint8_t>& bytes,
                                                   std::string* error) {
    // Downloads are decoded on worker threads that SDL did not start: SDL
    // would never free what it keeps for them (the error text).
    struct ForgetThreadState {
        std::thread::id owner;
        ~ForgetThreadState() {
            if (std::this_thread::get_id() != owner) SDL_TLSCleanup();
        }
    } forget{owner_};
    SDL_RWops* rw = OpenBytes(bytes.data(), bytes.size(),
                              {"no bytes to decode", "too many bytes to decode"}, error);
    if (!rw) return std::nullopt;
    // Bytes in memory come from outside the game: PNG and JPEG only, each by
    // its own loader, so no other format's decoder sees them.
    SDL_Surface* s = nullptr;
    if (IMG_isPNG(rw))
        s = IMG_LoadPNG_RW(rw);
    else if (IMG_isJPG(rw))
        s = IMG_LoadJPG_RW(rw);
    else
        IMG_SetError("not a PNG or JPEG picture");
    SDL_RWclose(rw);
    return FromSurface(s, error);
}

bool SdlImageCodec::SavePng(const engine::Image& image, const std::string& path,
                            std::string* error) {
    SDL_Surface* s = SurfaceOverImage(image);
    if (!s) {
        if (error) *error = "nothing to save";
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok && error) *error = IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

std::vector<std::uint8_t> SdlImageCodec::EncodePng(const engine::Image& image,
                                                   engine::PngChannels channels) {
    std::vector<std::uint8_t> out;
    SDL_Surface* s = SurfaceOverImage(image);
    if (!s) return out;
    if (channels == engine::PngChannels::Rgb) {
        // A surface without an alpha mask is written as 8-bit RGB.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(s);
        s = rgb;
        if (!s) return out;
    }
    SDL_RWops* rw = VectorWriter(&out);
    if (!rw || IMG_SavePNG_RW(s, rw, 1) != 0) out.clear();
    SDL_FreeSurface(s);
    return out;
}

std::vector<std::uint8_t> SdlImageCodec::EncodeJpeg(const engine::Image& image, int quality) {
    std::vector<std::uint8_t> out;
    SDL_Surface* s = SurfaceOverImage(image);
    if (!s) return out;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    if (!rgb) return out;
    SDL_RWops* rw = VectorWriter(&out);
    if (!rw || IMG_SaveJPG_RW(rgb, rw, 1, std::clamp(quality, 1, 100)) != 0) out.clear();
    SDL_FreeSurface(rgb);
    return out;
}

}  // namespace platform
