#include "platform/sdl/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <fstream>
#include <thread>

#include "platform/sdl/surface_image.h"

namespace platform {
namespace {

bool EndsWithSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return std::nullopt;
    }
    // Read by the stream itself, which turns a failed read (a folder opens
    // too, and its read fails) into its bad state instead of throwing.
    std::vector<char> bytes;
    char chunk[64 * 1024];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    if (in.bad()) {
        if (error) *error = path + " cannot be read";
        return std::nullopt;
    }
    SDL_RWops* rw =
        OpenBytes(bytes.data(), bytes.size(), {path + " is empty", path + " is too large"}, error);
    if (!rw) return std::nullopt;
    SDL_Surface* s = nullptr;
    if (EndsWithSvg(path))
        s = widthHint > 0 ? IMG_LoadSizedSVG_RW(rw, widthHint, 0) : IMG_LoadTyped_RW(rw, 0, "SVG");
    else  // as IMG_Load does: the extension as a hint for formats without a signature
        s = IMG_LoadTyped_RW(rw, 0, path.substr(path.find_last_of('.') + 1).c_str());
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

}  // namespace platform
