// The window back end: a resizable portrait window drawn by the accelerated
// renderer, with the software renderer as a fallback.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "engine/log.h"
#include "platform/backends.h"
#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/gamepads.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/pointer_merger.h"

namespace platform {
namespace {

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;
constexpr float kDefaultShareOfDisplay = 0.8f;

// The default window: portrait 9:16, 540 x 960 or, on a display tall enough,
// about 80 % of its usable height (a 4K screen gets a window its size
// deserves); never taller than that room less the title bar.
void DefaultSize(int* w, int* h) {
    *w = kDefaultWidth;
    *h = kDefaultHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
    const int room = usable.h - 64;  // leave space for the title bar
    if (room <= 200) return;
    const int height = std::min(
        room, std::max(kDefaultHeight, static_cast<int>(usable.h * kDefaultShareOfDisplay)));
    *h = height;
    *w = height * kDefaultWidth / kDefaultHeight;
}

// Whether a point (in points) lies on one of the displays.
bool OnSomeDisplay(int x, int y) {
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds;
        const SDL_Point p{x, y};
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&p, &bounds)) return true;
    }
    return false;
}

// The display that holds the point (x, y), or the first one (a centred or
// unknown place).
int DisplayAt(int x, int y) {
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds;
        const SDL_Point p{x, y};
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&p, &bounds)) return i;
    }
    return 0;
}

void DisplayOrigin(int display, int* x, int* y) {
    SDL_Rect bounds;
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return;
    *x = bounds.x;
    *y = bounds.y;
}

class WindowBackend : public engine::Backend,
                      public RendererStatsSource,
                      public ResizableSource,
                      public WindowGeometrySource {
  public:
    ~WindowBackend() override {
        drawer_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool Open(const WindowOptions& options, BackendInfo* info, std::string* error) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the app handles SIGINT/SIGTERM
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // no touch events made from the mouse
        SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
        // SDL reads the window class from these when the video starts (else
        // it takes the binary's name, which matches no desktop entry).
        if (!options.appId.empty()) {
            setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
            setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
        }
        // What the window-system libraries print here (a Mesa or Wayland
        // error) is kept: it belongs in a bug report.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            *error = SDL_GetError();
            return false;
        }
        // Without a display SDL quietly falls back to drawing nowhere; that is
        // only wanted when asked for by name.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* requested = SDL_getenv("SDL_VIDEODRIVER");
        const std::string name = driver ? driver : "";
        if ((name == "offscreen" || name == "dummy") && !(requested && name == requested)) {
            *error = "no window system found";
            return false;
        }
        int w = options.width, h = options.height;
        if (w <= 0 || h <= 0) DefaultSize(&w, &h);
        // Start fullscreen at the display's size: without a window manager
        // (Xvfb, kiosks) nobody would enlarge the window afterwards.
        SDL_DisplayMode desktop;
        if (options.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            w = desktop.w;
            h = desktop.h;
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // A remembered place counts only while its top left corner is on a display.
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
        if (options.hasPosition && OnSomeDisplay(options.x, options.y)) {
            x = options.x;
            y = options.y;
        }
        // Fullscreen covers its display from the display's origin: without a
        // window manager nobody moves a window from a remembered place there.
        int createX = x, createY = y;
        if (options.fullscreen) DisplayOrigin(DisplayAt(x, y), &createX, &createY);
        window_ = SDL_CreateWindow(options.title.c_str(), createX, createY, w, h, flags);
        if (!window_) {
            *error = SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 135, 240);
        SetIcon(options.iconPath);
        // SDL keeps the screen awake by default; a puzzle left open must not.
        SDL_EnableScreenSaver();
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            engine::Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() +
                                 "), drawing in software");
#ifdef __EMSCRIPTEN__
            // In the browser the software renderer draws a surface of the
            // window's size in CSS pixels into the top left corner of a canvas
            // sized in device pixels. A window without high-DPI keeps the
            // canvas at the CSS size, which the page stretches over the screen:
            // the whole game shows, and touches land where things are drawn.
            SDL_DestroyWindow(window_);
            window_ = SDL_CreateWindow(options.title.c_str(), x, y, w, h,
                                       flags & ~SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window_) {
                *error = SDL_GetError();
                return false;
            }
#endif
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) {
            *error = SDL_GetError();
            return false;
        }
        SDL_RendererInfo ri;
        SDL_GetRendererInfo(renderer_, &ri);
        info->renderer = ri.name ? ri.name : "";
        info->vsync = (ri.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
#ifdef __EMSCRIPTEN__
        // The page's frame callback comes at the display's rate; the page's
        // thread must never sleep.
        info->vsync = true;
        info->hostPaced = true;
#endif
        info->realTime = true;
        fullscreen_ = options.fullscreen;
        windowed_ = {x == SDL_WINDOWPOS_CENTERED ? 0 : x, y == SDL_WINDOWPOS_CENTERED ? 0 : y,
                     options.width > 0 ? options.width : w, options.height > 0 ? options.height : h,
                     false};
        RememberWindowed();
        drawer_ = std::make_unique<DrawListRenderer>(renderer_);
        pads_.Open();  // pads plugged in now or later arrive as events
        engine::Log::Info("window on " + name + ", renderer " + info->renderer +
                          (info->vsync ? " with vsync" : ""));
        return true;
    }

    bool PollEvents(engine::Input& input) override {
        SDL_Event e;
        bool keepRunning = true;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    keepRunning = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_MOVED ||
                        e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                        RememberWindowed();
                    NoteVisibility(e.window.event);
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        input.focus = engine::FocusChange::Lost;
                        pointer_.Push({PointerEvent::Kind::Lost, PointerSource::Mouse, 0, {}});
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                        input.focus = engine::FocusChange::Gained;
                    }
                    break;
                case SDL_CONTROLLERDEVICEADDED:
                case SDL_CONTROLLERDEVICEREMOVED:
                case SDL_CONTROLLERBUTTONDOWN:
                case SDL_CONTROLLERBUTTONUP:
                case SDL_CONTROLLERAXISMOTION:
                    pads_.Handle(e, input);
                    break;
                case SDL_KEYDOWN: {
                    const engine::Key key = MapKey(e.key.keysym.sym);
                    if (e.key.repeat && !engine::RepeatsWhenHeld(key)) break;
                    if (e.key.keysym.sym == SDLK_F11) SetFullscreen(!fullscreen_);
                    input.keysDown.push_back(key);
                    if (e.key.keysym.mod & KMOD_SHIFT) input.shiftHeld = true;
                    break;
                }
                case SDL_DROPFILE:
                    if (e.drop.file) {
                        input.droppedFiles.emplace_back(e.drop.file);
                        SDL_free(e.drop.file);
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // A touch also arrives as a synthetic mouse event: take the finger only.
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                        break;
                    pointer_.Push({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down
                                                                 : PointerEvent::Kind::Up,
                                   PointerSource::Mouse, 0,
                                   FromWindowPoints(e.button.x, e.button.y)});
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    pointer_.Push({PointerEvent::Kind::Move, PointerSource::Mouse, 0,
                                   FromWindowPoints(e.motion.x, e.motion.y)});
                    break;
                case SDL_MOUSEWHEEL: {
                    // A touchpad's two-finger scroll arrives here too, in fractions.
                    const float y = e.wheel.preciseY;
                    input.wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -y : y;
                    break;
                }
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    const PointerEvent::Kind kind =
                        e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                        : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                 : PointerEvent::Kind::Move;
                    const engine::Screen s = ScreenSize();  // finger positions are 0..1
                    pointer_.Push({kind,
                                   PointerSource::Touch,
                                   static_cast<std::int64_t>(e.tfinger.fingerId),
                                   {e.tfinger.x * static_cast<float>(s.width),
                                    e.tfinger.y * static_cast<float>(s.height)}});
                    break;
                }
                default:
                    break;
            }
        }
        pointer_.ApplyFrame(input.pointer);
        pads_.Repeat(input);
        return keepRunning;
    }

    engine::Screen ScreenSize() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return {std::max(1, w), std::max(1, h)};
    }

    void Render(const engine::DrawList& list) override {
        drawer_->Render(list);
    }
    engine::Image ReadPixels() override {
        return drawer_->ReadPixels();
    }
    void Present() override {
        SDL_RenderPresent(renderer_);
    }

    bool TakeRedrawRequest() override {
        return std::exchange(redrawRequested_, false);
    }
    bool visible() const override {
        return !hidden_;
    }
    void WaitForEvent(double seconds) override {
        const int ms = static_cast<int>(std::clamp(seconds * 1000.0, 0.0, 1000.0));
        SDL_WaitEventTimeout(nullptr, ms);  // leaves the event for the next poll
    }

    void SetFullscreen(bool fullscreen) override {
        if (fullscreen == fullscreen_) return;
        // On X11 fullscreen is a request to the window manager; without one
        // (Xvfb, kiosks) the window keeps its place and size while SDL takes
        // it for the display's, and the frame drawn for the display shows
        // cut to the window. So a window without a manager's frame around it
        // is moved over its display first and put back after. A framed one
        // is left to its manager, which puts it back frame and all.
        const bool placeItself = WindowSystemIs("x11") && !Framed();
        SDL_Rect display{};
        if (fullscreen) {
            RememberWindowed();
            const int index = SDL_GetWindowDisplayIndex(window_);
            if (placeItself && SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) == 0) {
                SDL_SetWindowPosition(window_, display.x, display.y);
                SDL_SetWindowSize(window_, display.w, display.h);
            }
        }
        if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            engine::Log::Warning(std::string("cannot change fullscreen: ") + SDL_GetError());
            if (fullscreen && placeItself) PutBackWindowed();
            return;
        }
        fullscreen_ = fullscreen;
        if (!fullscreen && placeItself) PutBackWindowed();
        // The whole frame is drawn again at the new size.
        redrawRequested_ = true;
    }
    RendererStats rendererStats() const override {
        return {drawer_->cachedTextureCount(), drawer_->uploadCount(), drawer_->lastFilledPixels()};
    }
    bool fullscreen() const override {
        return fullscreen_;
    }

    bool Resize(int width, int height) override {
        if (fullscreen_) SetFullscreen(false);
        SDL_SetWindowSize(window_, width, height);
        RememberWindowed();
        return true;
    }

    WindowGeometry geometry() const override {
        WindowGeometry g = windowed_;
        g.fullscreen = fullscreen_;
        return g;
    }

  private:
    // Window managers scale the icon down; 128 pixels look sharp in a dock.
    void SetIcon(const std::string& path) {
        if (path.empty()) return;
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        const bool svg = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
        SDL_Surface* icon = !rw   ? nullptr
                            : svg ? IMG_LoadSizedSVG_RW(rw, 128, 128)
                                  : IMG_Load_RW(rw, 0);
        if (rw) SDL_RWclose(rw);
        if (!icon) {
            engine::Log::Warning("window icon " + path + ": " + IMG_GetError());
            return;
        }
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }

    static bool WindowSystemIs(const char* name) {
        const char* driver = SDL_GetCurrentVideoDriver();
        return driver && std::string(driver) == name;
    }

    // Whether a window manager has put a frame around the window.
    bool Framed() const {
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return false;
        return top > 0 || left > 0 || bottom > 0 || right > 0;
    }

    // The windowed place and size again, after fullscreen.
    void PutBackWindowed() {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        if (OnSomeDisplay(windowed_.x, windowed_.y))
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }

    // What the window system did to what was presented.
    void NoteVisibility(Uint8 event) {
        switch (event) {
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_MINIMIZED:
                hidden_ = true;
                break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_EXPOSED:
                hidden_ = false;
                redrawRequested_ = true;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                redrawRequested_ = true;
                break;
            default:
                break;
        }
    }

    // The windowed place, kept while fullscreen so the next run opens the
    // window where it was before going fullscreen.
    void RememberWindowed() {
        if (fullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) return;
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    }

    // Mouse positions come in window points; drawing is in pixels (HiDPI).
    engine::Vector2 FromWindowPoints(int x, int y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const engine::Screen s = ScreenSize();
        const float sx = ww > 0 ? static_cast<float>(s.width) / static_cast<float>(ww) : 1.0f;
        const float sy = wh > 0 ? static_cast<float>(s.height) / static_cast<float>(wh) : 1.0f;
        return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
    }

    Gamepads pads_;  // closed after the window (declared first)
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DrawListRenderer> drawer_;
    PointerMerger pointer_;
    bool fullscreen_ = false;
    bool hidden_ = false;
    bool redrawRequested_ = true;
    WindowGeometry windowed_;
};

}  // namespace

std::unique_ptr<engine::Backend> CreateWindowBackend(const WindowOptions& options,
                                                     BackendInfo* info, std::string* error) {
    auto backend = std::make_unique<WindowBackend>();
    BackendInfo ignored;
    std::string why;
    if (!backend->Open(options, info ? info : &ignored, &why)) {
        if (error) *error = why.empty() ? "unknown video error" : why;
        return nullptr;
    }
    return backend;
}

}  // namespace platform
