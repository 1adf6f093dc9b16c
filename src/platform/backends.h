// How the app reaches the back ends without seeing SDL: factories that build a
// window or an offscreen back end, and the machine services (pictures, text,
// sound, platform queries) they come with.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/backend.h"

namespace engine {
class AudioDevice;
class ImageCodec;
class Platform;
class TextRasterizer;
}  // namespace engine

namespace platform {

// What the frame loop needs to know about a back end beyond engine::Backend.
struct BackendInfo {
    std::string renderer;   // the renderer's name ("opengl", "software", ...)
    bool vsync = false;     // Present waits for the display
    bool realTime = false;  // frames are shown to a person (measure time, pace)
    bool hostPaced = false; // the host calls every frame at the display's rate (a browser): never sleep
};

// The texture cache of a back end's renderer.
struct RendererStats {
    size_t cachedTextures = 0;  // textures held on the renderer now
    size_t uploads = 0;         // pixel uploads so far (first draw and after each change)
    // The pixels the last drawn frame filled, as this back end drew it (the
    // fill and every command's triangles inside their clips); 0 before any.
    double lastFilledPixels = 0;
};

// Implemented by the back ends made here.
class RendererStatsSource {
  public:
    virtual ~RendererStatsSource() = default;
    virtual RendererStats rendererStats() const = 0;
};

// Implemented by the back ends that can change size at run time.
class ResizableSource {
  public:
    virtual ~ResizableSource() = default;
    virtual bool Resize(int width, int height) = 0;
};

// The window's place on the desktop in points, as remembered between runs.
struct WindowGeometry {
    int x = 0, y = 0;
    int width = 0, height = 0;  // the windowed size, also while fullscreen
    bool fullscreen = false;
};
class WindowGeometrySource {
  public:
    virtual ~WindowGeometrySource() = default;
    virtual WindowGeometry geometry() const = 0;
};

// The figures of a back end made by these factories; zeros for any other.
RendererStats StatsOf(const engine::Backend& backend);

struct WindowOptions {
    // Window size in points; 0 picks the default portrait size that fits the display.
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    std::string title = "Crease";
    // Where to put the window (points); none: centred. A place off every
    // display is ignored.
    bool hasPosition = false;
    int x = 0, y = 0;
    // The desktop's name for the window (X11 WM_CLASS, Wayland app id): the
    // desktop entry's, so that docks group the window with its launcher.
    // SDL_VIDEO_X11_WMCLASS or SDL_VIDEO_WAYLAND_WMCLASS set by the user win.
    std::string appId = "org.crease.Crease";
    // The window's icon, an SVG or PNG file; none when empty or unreadable.
    std::string iconPath{};
};

// The largest side, in pixels, of a surface the renderers draw: larger ones
// cost a gigabyte a frame and meet SDL's software rasteriser's limits.
inline constexpr int kLargestSurfaceSide = 8192;

struct HeadlessOptions {
    int width = 540;
    int height = 960;
};

// A resizable window with the accelerated renderer (software as a fallback).
// Returns nullptr with the reason in `error` when no display is available.
std::unique_ptr<engine::Backend> CreateWindowBackend(const WindowOptions& options,
                                                     BackendInfo* info, std::string* error);

// An offscreen surface drawn by the software renderer; needs no video driver.
std::unique_ptr<engine::Backend> CreateHeadlessBackend(const HeadlessOptions& options,
                                                       BackendInfo* info, std::string* error);

// Opens a sound device, or returns nullptr with the reason in `error`.
using AudioDeviceOpener = std::function<std::unique_ptr<engine::AudioDevice>(std::string* error)>;

struct ServicesOptions {
    std::string dataDir;  // empty: $XDG_DATA_HOME/crease or ~/.local/share/crease
    // The silent audio driver (unless SDL_AUDIODRIVER names one), opened at
    // once. Otherwise the machine's sound device opens on a worker thread
    // (the probe for a missing one takes a large part of a start): create the
    // window or offscreen back end first, on the main thread, since SDL sets
    // up its events then and that must not happen on two threads at once.
    bool quietAudio = false;
    // Tests: opens the sound device in place of SDL's, on the worker thread.
    AudioDeviceOpener openAudio = nullptr;
};

// Picture codec, text rasteriser, audio device and platform queries. While the
// object lives they are installed as the engine's services (engine::Media,
// engine::Audio, engine::SetPlatform); destroying it uninstalls them.
class Services {
  public:
    virtual ~Services() = default;
    virtual engine::ImageCodec& codec() = 0;
    virtual engine::TextRasterizer& text() = 0;
    // nullptr when no sound can be played. A device still opening takes
    // calls already: music started meanwhile starts once it is open.
    virtual engine::AudioDevice* audio() = 0;
    virtual engine::Platform& platform() = 0;
    // Takes over what was opening in the background (the sound device) once
    // it is ready. The frame loop calls it at the start of every frame.
    virtual void Poll() = 0;
    // The sound device is open, or has failed to open (then audio() plays nothing).
    virtual bool audioSettled() const = 0;
    // The background open has ended, successfully or not: the next Poll
    // settles the sound. True when nothing opens in the background.
    virtual bool audioOpenEnded() const = 0;
};

std::unique_ptr<Services> CreateServices(const ServicesOptions& options);

// The data directory the services will use for `dataDir` (the --data-dir
// value, or empty for the default), created if missing.
std::string ResolveDataDirectory(const std::string& dataDir);

// Where a run keeps its files, without creating anything: the data directory
// (`dataDir`, or $XDG_DATA_HOME/crease, ~/.local/share/crease), the config
// directory ($XDG_CONFIG_HOME/crease, ~/.config/crease; the data directory when
// `dataDir` is given, so test runs stay in their folder) and the cache
// directory ($XDG_CACHE_HOME/crease, ~/.cache/crease).
struct Directories {
    std::string data, config, cache;
};
Directories DescribeDirectories(const std::string& dataDir);

// The window back end's geometry; false for any other back end.
bool GeometryOf(const engine::Backend& backend, WindowGeometry* out);

// Resizes the window (in points) or the offscreen surface (in pixels); used
// by input scripts to try other aspects. False when the back end cannot.
bool ResizeBackend(engine::Backend& backend, int width, int height);

// Runs `frame` until it returns false. On the desktop a plain loop; in the
// browser each call comes from the page's frame callback and this returns
// only by leaving main() for good (the page lives on).
void DriveFrames(std::function<bool()> frame);

// Lets the page read the state dump (window.creaseDumpState() in the browser);
// nothing on the desktop, where --dump-state writes it. Empty: withdrawn.
void PublishStateDump(std::function<std::string()> dump);

// Releases what the libraries keep for the whole process; call once at exit,
// after every back end and service is gone.
void Shutdown();

}  // namespace platform
