#include "platform/sdl/draw_list_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/draw_cover.h"
#include "engine/log.h"
#include "platform/backends.h"
#include "platform/sdl/triangle_clip.h"
#include "platform/sdl/triangle_split.h"

namespace platform {
namespace {

// Clamping comes before the cast because a float outside the byte's range has no defined
// conversion. The added half rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
Uint8 ToByte(float f) {
    return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Rounds outward, so a pixel the clip only partly covers stays drawable. The width comes from the
// rounded edges, not from w: x = 10.6 with w = 5 spans 10 to 16, six pixels. A negative size
// becomes 0.
SDL_Rect ToPixels(const engine::ClipRect& r) {
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w)),
              y1 = static_cast<int>(std::ceil(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    // If the query fails, the renderer counts as not software, which turns off the rectangle copy
    // and the splitting and lets drawn-only pictures release their pixels.
    softwareRenderer_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The cache owns its textures but the renderer is only borrowed, so it must still exist when this
// runs.
DrawListRenderer::~DrawListRenderer() {
    for (auto& [id, entry] : cache_) SDL_DestroyTexture(entry.texture);
}

// Returns the cached texture, uploading first when it is new or out of date. The cache keeps
// ownership. On nullptr the caller still draws the command, as untextured triangles.
SDL_Texture* DrawListRenderer::TextureFor(const engine::TexturePtr& texture) {
    if (!texture || texture->image().empty()) return nullptr;
    CachedTexture& entry = cache_[texture->id()];
    const engine::Image& image = texture->image();
    // This test must precede the one for released pixels: a drawn-only picture has given its
    // pixels up after the upload and lives on only through this entry.
    if (entry.texture && entry.version == texture->version()) return entry.texture;
    if (texture->pixelsReleased()) return nullptr;  // uploaded elsewhere, nothing to upload from
    // An SDL texture cannot change size, so a resized picture needs a new one. With the size
    // unchanged, the old texture is refilled.
    if (entry.texture && (entry.width != image.width || entry.height != image.height)) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (!entry.texture) {
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (!entry.texture) {
            engine::Log::Error(std::string("cannot create a texture: ") + SDL_GetError());
            // The lookup above already inserted an entry, so it is taken out again and the next
            // draw starts afresh. `entry` dangles from here on, hence the immediate return.
            cache_.erase(texture->id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.width = image.width;
        entry.height = image.height;
    }
    SDL_SetTextureScaleMode(entry.texture,
                            texture->smooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // Rows are tightly packed at four bytes a pixel, so a picture 100 wide has a pitch of 400. The
    // copy has to happen before the pixels may be released below.
    SDL_UpdateTexture(entry.texture, nullptr, image.rgba.data(), image.width * 4);
    entry.source = texture;
    entry.version = texture->version();
    ++uploads_;
    // The video memory copy is the only one a drawn-only picture needs. The
    // software renderer's textures share the process's memory anyway, and
    // headless runs are read back by tests, so they keep theirs.
    if (!softwareRenderer_ && texture->drawnOnly()) texture->ReleasePixels();
    return entry.texture;
}

// The cache does not keep pictures alive, so this sweep is what frees the video memory of those
// nobody holds any more.
void DrawListRenderer::DropExpiredTextures() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

// `clipping_` and `clip_` mirror what SDL was last told, which saves a call when neighbouring
// commands share a clip. The comparison is made on whole pixels, so clips that round to the same
// rectangle count as equal.
void DrawListRenderer::SetClip(const engine::DrawCommand& command) {
    if (!command.clipped) {
        if (clipping_) SDL_RenderSetClipRect(renderer_, nullptr);
        clipping_ = false;
        return;
    }
    const SDL_Rect rect = ToPixels(command.clip);
    if (clipping_ && SDL_RectEquals(&rect, &clip_)) return;
    SDL_RenderSetClipRect(renderer_, &rect);
    clip_ = rect;
    clipping_ = true;
}

void DrawListRenderer::Render(const engine::DrawList& list) {
    DropExpiredTextures();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipping_ = false;
    int outputW = 0, outputH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outputW, &outputH) != 0) return;
    // Only what shows is drawn: one fill for the background, nothing under
    // an opaque rectangle that hides it.
    // CREASE_DRAW_WHOLE_LIST=1 draws every command, hidden or not, over a
    // clear: what the frames cost before, for comparing pixels and time.
    static const bool whole = std::getenv("CREASE_DRAW_WHOLE_LIST") != nullptr;
    engine::SeenDraws seen;
    if (whole) {
        seen.fill = list.clearColor;
        for (const engine::DrawCommand& c : list.commands) seen.commands.push_back(&c);
    } else {
        // A software renderer's scaled copy samples a clipped picture a
        // little differently: only plain-colour commands are cut there.
        seen = engine::SeenPart(list, static_cast<float>(outputW), static_cast<float>(outputH),
                                {.clipPictures = !softwareRenderer_});
    }
    lastFilled_ =
        engine::FilledPixels(seen, static_cast<float>(outputW), static_cast<float>(outputH));
    if (!seen.coveredByFirst) {
        const engine::Color& c = seen.fill;
        SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), 255);
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // untextured triangles
    // What may reach SDL: the target with a margin, so that only geometry
    // reaching well off the screen is cut.
    band_ = {-kBandMargin, -kBandMargin, static_cast<float>(outputW) + 2 * kBandMargin,
             static_cast<float>(outputH) + 2 * kBandMargin};
    for (const engine::DrawCommand* seenCommand : seen.commands) {
        const engine::DrawCommand& command = *seenCommand;
        if (command.indices.empty() || command.vertices.empty()) continue;
        // An index that names no vertex would make SDL reject the whole command.
        const int count = static_cast<int>(command.vertices.size());
        if (std::any_of(command.indices.begin(), command.indices.end(),
                        [count](int i) { return i < 0 || i >= count; })) {
            engine::Log::Error("draw command with an index out of range skipped");
            continue;
        }
        vertices_.resize(command.vertices.size());
        for (size_t i = 0; i < command.vertices.size(); ++i) {
            const engine::DrawVertex& v = command.vertices[i];
            // SDL rejects a whole textured command if any picture coordinate
            // leaves [0, 1]; a folded sheet has such vertices (a strip's tip
            // past a corner, cut ends a rounding error outside the border).
            vertices_[i] = {
                {v.x, v.y},
                {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                {std::clamp(v.u, 0.0f, 1.0f), std::clamp(v.v, 0.0f, 1.0f)}};
        }
        SetClip(command);
        SDL_Texture* texture = TextureFor(command.texture);
        if (texture && softwareRenderer_ && CopyAsRectangle(command, texture)) continue;
        indices_ = command.indices;
        // Corners that are not numbers or lie far off the target never reach SDL.
        if (!AllInside(vertices_, band_)) {
            ClipTriangles(vertices_, command.indices, band_, &clippedVertices_, &clippedIndices_);
            vertices_.swap(clippedVertices_);
            indices_.swap(clippedIndices_);
            if (indices_.empty()) continue;
        }
        if (texture && softwareRenderer_) {
            const engine::Image& image = command.texture->image();
            SplitLargeTriangles(vertices_, indices_,
                                SafeDoubledArea(std::max(image.width, image.height)));
        }
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipping_ = false;
}

// A textured command that is one screen-aligned rectangle in one colour,
// showing an axis-aligned part of its texture (sprites, labels, pictures),
// drawn as a texture copy. False when the command is anything else.
bool DrawListRenderer::CopyAsRectangle(const engine::DrawCommand& command, SDL_Texture* texture) {
    if (command.vertices.size() != 4 || command.indices.size() != 6) return false;
    const auto& v = command.vertices;
    // For corners (10,20), (50,20), (50,60), (10,60) this finds lo = (10,20) and hi = (50,60),
    // whatever their order.
    const engine::DrawVertex* lo = &v[0];  // the corner with the least x, then y
    const engine::DrawVertex* hi = &v[0];
    for (const auto& p : v) {
        if (p.x < lo->x || (p.x == lo->x && p.y < lo->y)) lo = &p;
        if (p.x > hi->x || (p.x == hi->x && p.y > hi->y)) hi = &p;
        if (!(p.color == v[0].color)) return false;
    }
    // Every corner lies on the rectangle's edges, and its picture coordinates
    // follow x and y alone.
    for (const auto& p : v) {
        // Exact comparison is intended: a sheet turned even slightly fails it and is drawn as
        // triangles. A picture turned by a quarter fails the next test, since its u then follows
        // y.
        const bool left = p.x == lo->x, right = p.x == hi->x, top = p.y == lo->y,
                   bottom = p.y == hi->y;
        if (!(left || right) || !(top || bottom)) return false;
        if (p.u != (left ? lo->u : hi->u) || p.v != (top ? lo->v : hi->v)) return false;
    }
    if (!(hi->x > lo->x) || !(hi->y > lo->y)) return false;  // also not a number
    std::array<bool, 4> used{};
    for (int i : command.indices) used[static_cast<size_t>(i)] = true;
    // Indices 0 1 2 0 1 2 would leave corner 3 unused and cover only half the rectangle.
    if (std::find(used.begin(), used.end(), false) != used.end()) return false;

    const engine::Image& image = command.texture->image();
    // Sorted, because the source rectangle needs a positive size. The mirroring lost here returns
    // as flip flags below.
    float u0 = std::clamp(std::min(lo->u, hi->u), 0.0f, 1.0f);
    float u1 = std::clamp(std::max(lo->u, hi->u), 0.0f, 1.0f);
    float v0 = std::clamp(std::min(lo->v, hi->v), 0.0f, 1.0f);
    float v1 = std::clamp(std::max(lo->v, hi->v), 0.0f, 1.0f);
    SDL_FRect target{lo->x, lo->y, hi->x - lo->x, hi->y - lo->y};
    // Finite corners far apart can still overflow to an infinite width; such a command is left to
    // the triangle cutter.
    if (!std::isfinite(target.w) || !std::isfinite(target.h)) return false;
    if (!InsideBand(target)) {
        // Only the part on the band is copied, with its share of the picture.
        const float left = std::max(target.x, band_.x), top = std::max(target.y, band_.y);
        const float right = std::min(target.x + target.w, band_.x + band_.w);
        const float bottom = std::min(target.y + target.h, band_.y + band_.h);
        if (right <= left || bottom <= top) return true;  // nothing of it on the screen
        const bool flipU = hi->u < lo->u, flipV = hi->v < lo->v;
        auto share = [](float a, float from, float size) { return (a - from) / size; };
        const float s0 = share(left, target.x, target.w), s1 = share(right, target.x, target.w);
        const float t0 = share(top, target.y, target.h), t1 = share(bottom, target.y, target.h);
        const float du = u1 - u0, dv = v1 - v0;
        // Suppose the target spans 0 to 400 and the band ended at 300: s0 = 0 and s1 = 0.75. With
        // u from 0 to 1 the part kept is 0 to 0.75; mirrored, the left edge shows u1, so it is
        // 0.25 to 1. The formulas read the old u0 and u1, hence the temporaries.
        const float nu0 = flipU ? u1 - s1 * du : u0 + s0 * du;
        const float nu1 = flipU ? u1 - s0 * du : u0 + s1 * du;
        const float nv0 = flipV ? v1 - t1 * dv : v0 + t0 * dv;
        const float nv1 = flipV ? v1 - t0 * dv : v0 + t1 * dv;
        u0 = nu0, u1 = nu1, v0 = nv0, v1 = nv1;
        target = {left, top, right - left, bottom - top};
    }
    // Picture coordinates become whole texels: on a picture 64 wide, u from 0.25 to 0.75 gives x =
    // 16 and w = 32.
    const SDL_Rect source{
        static_cast<int>(std::lround(u0 * static_cast<float>(image.width))),
        static_cast<int>(std::lround(v0 * static_cast<float>(image.height))),
        static_cast<int>(std::lround((u1 - u0) * static_cast<float>(image.width))),
        static_cast<int>(std::lround((v1 - v0) * static_cast<float>(image.height)))};
    // A part under half a texel rounds to nothing, which a copy cannot show, so it goes to the
    // triangle route.
    if (source.w <= 0 || source.h <= 0) return false;
    const int flip =
        (hi->u < lo->u ? SDL_FLIP_HORIZONTAL : 0) | (hi->v < lo->v ? SDL_FLIP_VERTICAL : 0);
    const engine::Color& c = v[0].color;
    SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(texture, ToByte(c.a));
    SDL_RenderCopyExF(renderer_, texture, &source, &target, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    // The tint belongs to the cached texture, not to one copy, so it is put back to neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

bool DrawListRenderer::InsideBand(const SDL_FRect& r) const {
    return r.x >= band_.x && r.y >= band_.y && r.x + r.w <= band_.x + band_.w &&
           r.y + r.h <= band_.y + band_.h;
}

// Call it after Render and before the frame is presented, since SDL does not keep the back
// buffer's content past that. An empty image means failure.
engine::Image DrawListRenderer::ReadPixels() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return {};
    engine::Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             w * 4) != 0) {
        engine::Log::Error(std::string("cannot read the screen: ") + SDL_GetError());
        return {};
    }
    // Blending leaves arbitrary alpha in the target; the screen itself is opaque, so every fourth
    // byte is set to 255.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

// A backend that offers no statistics yields default ones, so callers need no check.
RendererStats StatsOf(const engine::Backend& backend) {
    const auto* source = dynamic_cast<const RendererStatsSource*>(&backend);
    return source ? source->rendererStats() : RendererStats{};
}

// `out` is left untouched when this returns false.
bool GeometryOf(const engine::Backend& backend, WindowGeometry* out) {
    const auto* source = dynamic_cast<const WindowGeometrySource*>(&backend);
    if (!source) return false;
    *out = source->geometry();
    return true;
}

// False covers a backend that cannot resize, a size that is not positive and a resize that failed.
bool ResizeBackend(engine::Backend& backend, int width, int height) {
    auto* source = dynamic_cast<ResizableSource*>(&backend);
    return source && width > 0 && height > 0 && source->Resize(width, height);
}

}  // namespace platform
