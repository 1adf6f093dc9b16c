// Replays an engine draw list on an SDL renderer: textured, coloured triangles
// through SDL_RenderGeometry, with the engine's textures cached on the GPU.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "engine/texture.h"

namespace platform {

class DrawListRenderer {
  public:
    explicit DrawListRenderer(SDL_Renderer* renderer);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Clears to the list's colour and draws its commands in list order.
    void Render(const engine::DrawList& list);
    // The pixels of the current render target, opaque.
    engine::Image ReadPixels();

    // Cache statistics, for tests.
    size_t cachedTextureCount() const { return cache_.size(); }
    size_t uploadCount() const { return uploads_; }
    // The pixels the last Render filled (see engine::FilledPixels).
    double lastFilledPixels() const { return lastFilled_; }

  private:
    struct CachedTexture {
        std::weak_ptr<engine::Texture> source;
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;
        int width = 0, height = 0;
    };
    SDL_Texture* TextureFor(const engine::TexturePtr& texture);
    void DropExpiredTextures();
    void SetClip(const engine::DrawCommand& command);
    bool CopyAsRectangle(const engine::DrawCommand& command, SDL_Texture* texture);
    bool InsideBand(const SDL_FRect& r) const;

    // How far geometry may reach off the target before it is cut
    // (triangle_clip.h); pixels.
    static constexpr float kBandMargin = 64.0f;

    SDL_Renderer* renderer_;
    // SDL's software triangle filler samples big textured triangles at a
    // wrong offset, or outside the picture (a crash on big pictures, seen at
    // 1536 x 2048): the software renderer copies textured rectangles instead
    // and splits other big textured triangles (triangle_split.h).
    bool softwareRenderer_ = false;
    std::unordered_map<std::uint64_t, CachedTexture> cache_;
    std::vector<SDL_Vertex> vertices_;  // reused between commands
    std::vector<int> indices_;          // the split triangles of a command
    std::vector<SDL_Vertex> clippedVertices_;
    std::vector<int> clippedIndices_;
    SDL_FRect band_{};  // this frame's target with kBandMargin around it
    size_t uploads_ = 0;
    double lastFilled_ = 0;
    bool clipping_ = false;
    SDL_Rect clip_{};
};

}  // namespace platform
