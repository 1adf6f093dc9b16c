// What one frame draws: textured, coloured triangles in screen pixels. The
// world, the UI and the immediate-mode GUI fill it; a back end replays it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace engine {

struct DrawVertex {
    float x = 0, y = 0;  // screen pixels
    float u = 0, v = 0;  // picture coordinates, v down
    Color color;
};

struct ClipRect {
    float x = 0, y = 0, w = 0, h = 0;
};

enum class DrawLayer { World = 0, UI = 1, GUI = 2 };

struct DrawCommand {
    DrawLayer layer = DrawLayer::World;
    float depth = 0;     // world z; larger is farther
    int order = 0;       // submission order, set by DrawList::Add
    TexturePtr texture;  // none: plain colour
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    bool clipped = false;
    ClipRect clip;
};

struct DrawList {
    Color clearColor{0.93f, 0.90f, 0.84f, 1.0f};
    std::vector<DrawCommand> commands;

    void Add(DrawCommand c) {
        c.order = static_cast<int>(commands.size());
        commands.push_back(std::move(c));
    }
    // World far to near, then UI and GUI in submission order.
    void Sort();
    size_t triangleCount() const;
    // A digest of everything the list would put on screen (geometry, colours,
    // clips, each texture and its version): equal digests, equal pictures.
    std::uint64_t Fingerprint() const;
};

// Fills the world part of the draw list from every active renderer, as the
// given camera sees it.
class Camera;
class World;
void DrawWorld(const World& world, const Camera& camera, DrawList& out);

}  // namespace engine
