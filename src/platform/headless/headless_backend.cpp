// The headless back end: the software renderer drawing into an offscreen
// surface. No window, no video driver, no OS events: input comes from the
// input script and time from the fixed clock of the frame loop.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/backends.h"
#include "platform/sdl/draw_list_renderer.h"

namespace platform {
namespace {

// Owns a memory surface, the SDL software renderer bound to it and the DrawListRenderer that draws
// through that renderer. Open must succeed before anything is drawn or measured, and
// CreateHeadlessBackend hands out only an object for which it did. Render then turns draw lists
// into pixels on the surface, and ReadPixels copies them out. Resize replaces all three objects,
// so earlier pixels are lost.
class HeadlessBackend : public engine::Backend, public RendererStatsSource, public ResizableSource {
  public:
    // Teardown runs in reverse order of creation: the drawer destroys its cached textures, which
    // belong to the renderer, and the renderer draws into the surface.
    ~HeadlessBackend() override {
        drawer_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    bool Open(const HeadlessOptions& options, BackendInfo* info, std::string* error) {
        if (options.width <= 0 || options.height <= 0) {
            *error = "the offscreen surface needs a positive size";
            return false;
        }
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // No subsystem is needed: surfaces and the software renderer work without SDL video.
        if (SDL_Init(0) != 0) {
            *error = SDL_GetError();
            return false;
        }
        if (!MakeSurface(options.width, options.height, error)) return false;
        info->renderer = "software (offscreen)";
        info->vsync = false;
        info->realTime = false;
        return true;
    }

    // A new surface of the new size; the renderer and its textures start anew.
    bool Resize(int width, int height) override {
        std::string error;
        drawer_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        // Cleared before the rebuild: if MakeSurface fails early, the destructor must not destroy
        // the old renderer a second time.
        renderer_ = nullptr;
        surface_ = nullptr;
        return MakeSurface(width, height, &error);
    }

    bool PollEvents(engine::Input&) override { return true; }
    engine::Screen ScreenSize() const override { return {surface_->w, surface_->h}; }
    void Render(const engine::DrawList& list) override { drawer_->Render(list); }
    engine::Image ReadPixels() override { return drawer_->ReadPixels(); }
    void Present() override {}  // nothing to show
    void SetFullscreen(bool) override {}
    RendererStats rendererStats() const override {
        // The counts live in the drawer, so they restart from zero after a Resize.
        return {drawer_->cachedTextureCount(), drawer_->uploadCount(), drawer_->lastFilledPixels()};
    }
    bool fullscreen() const override { return false; }

  private:
    bool MakeSurface(int width, int height, std::string* error) {
        // On failure, whatever was already made stays in the members for the destructor to free.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) {
            *error = SDL_GetError();
            return false;
        }
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            *error = SDL_GetError();
            return false;
        }
        drawer_ = std::make_unique<DrawListRenderer>(renderer_);
        return true;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DrawListRenderer> drawer_;
};

}  // namespace

std::unique_ptr<engine::Backend> CreateHeadlessBackend(const HeadlessOptions& options,
                                                       BackendInfo* info, std::string* error) {
    auto backend = std::make_unique<HeadlessBackend>();
    BackendInfo ignored;
    std::string why;
    if (!backend->Open(options, info ? info : &ignored, &why)) {
        if (error) *error = why;
        return nullptr;
    }
    return backend;
}

}  // namespace platform
