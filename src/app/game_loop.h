// The frame loop: input, the world's steps, drawing through the back end, the
// end of the frame, scripted outputs and presenting, in the engine's order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/frame_work_stats.h"
#include "engine/draw_list.h"

namespace engine {
class Backend;
class SceneManager;
class World;
}  // namespace engine
namespace platform {
class Services;
}

namespace app {

class InputScript;

struct LoopOptions {
    std::optional<double> fixedDt;    // none: measured in real time, else 1/60
    std::optional<long long> frames;  // stop after this many frames
    const InputScript* script = nullptr;
    std::string dumpStatePath;   // after the last frame
    std::string screenshotPath;  // after the last frame
    bool realTime = false;       // a person watches: measure frame time, pace to the target rate
    bool vsync = false;          // Present already waits for the display
    bool hostPaced = false;      // the host paces the frames (a browser): never sleep or wait
    // A person watches and nothing replays the run frame by frame: frames
    // that would look like the last one presented are neither drawn nor
    // presented, and while nothing moves the loop sleeps until an event or
    // the next thing due instead of running at the display's rate.
    bool drawOnlyChanges = false;
    // Asked for a script or a fixed clock in a window (--present-changes):
    // frames that did not change are not drawn or presented either, but
    // every frame still runs on the display's schedule, so the script meets
    // the same frames; frames with a screenshot are always drawn.
    bool presentChanges = false;
    // Offscreen runs rasterise only the frames whose pixels are read, unless
    // this is set (CREASE_RASTERISE_EVERY_FRAME=1: to time the renderer).
    bool rasteriseEveryFrame = false;
    // Polled at the start of every frame for what opened in the background
    // (the sound device); may be null.
    platform::Services* services = nullptr;
    // Figures measured before the first frame (how long the font check
    // took): logged with the loop's own figures after the dump is written,
    // since they differ from run to run and the dump must not.
    std::vector<std::string> startFigures;
};

inline constexpr double kHeadlessFrameTime = 1.0 / 60.0;
inline constexpr double kLongestFrameTime = 0.1;  // a stall must not jump the game ahead
// While nothing moves, the world still runs this often: steps that count time
// themselves (the picture hint's 15 seconds) see it pass.
inline constexpr double kStillFrameTime = 0.05;

// How long each stage of a frame took, in seconds, for CREASE_TRACE_FRAMES.
struct FrameStages {
    double input = 0, update = 0, drawList = 0, render = 0, rest = 0, present = 0;
    std::size_t uploads = 0, commands = 0;
};

class GameLoop {
  public:
    GameLoop(engine::World& world, engine::SceneManager* scenes, engine::Backend& backend,
             LoopOptions options);
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    // Runs frames until the user quits, --frames is reached, the script says
    // quit or a stop signal arrives; writes the final outputs. Returns the
    // exit code: 0, or 1 when an output could not be written.
    int Run();
    // One frame. False when the run ends before this frame (nothing ran).
    bool RunFrame();

    std::uint64_t framesRun() const { return framesRun_; }
    // Wall time spent on frames' work (without presenting and pacing sleeps), in seconds.
    double busySeconds() const { return busySeconds_; }
    // Each frame's work: from the frame's start (input) until its picture is
    // handed to the display, every step, the draw list, the draw calls with
    // their texture uploads, scripted outputs. Not counted: presenting (the
    // buffer swap, which under vsync waits for the display) and the pacing
    // sleep; `present()` holds the presents of the frames drawn.
    const FrameWorkStats& frameWork() const { return frameWork_; }
    const FrameWorkStats& present() const { return present_; }
    const FillStats& fill() const { return fill_; }
    std::uint64_t framesPresented() const { return framesPresented_; }

  private:
    class Host;
    void Stage(double* into);  // the time since the last stage ended
    bool ReadInput(engine::World& world);
    void Render(const engine::DrawList& list);
    double NextDeltaTime();
    bool IsLastFrame(std::uint64_t frame) const;
    void WriteDump(const std::string& path, std::uint64_t frame);
    void WriteShot(const std::string& path);
    void WriteFinalOutputs(bool frameStillOnScreen);
    void Pace(bool presented);
    void WaitWhileStill(bool nextFrameWanted);
    void FollowVisibility();

    engine::World& world_;
    engine::SceneManager* scenes_;
    engine::Backend& backend_;
    bool ShotWanted() const;
    LoopOptions options_;
    engine::DrawList lastList_;  // to redraw the last frame for a late screenshot
    std::uint64_t framesRun_ = 0;
    std::uint64_t lastFrame_ = 0;
    bool finalOutputsWritten_ = false;
    bool failed_ = false;
    double busySeconds_ = 0;
    FrameWorkStats frameWork_;
    FrameWorkStats present_;
    FillStats fill_;
    std::uint64_t framesPresented_ = 0;
    std::uint64_t presentedFingerprint_ = 0;
    bool presentedAny_ = false;
    bool focused_ = true;
    bool visible_ = true;
    double lastFrameStart_ = -1;  // steady clock seconds
    double nextFrameDue_ = -1;    // when pacing lets the next frame start
    // This frame's, from its input and its rendering.
    bool levelTakesInput_ = false;
    bool draw_ = true;
    bool wantsNextFrame_ = false;
    std::uint64_t fingerprint_ = 0;
    FrameStages stages_;
    double stageMark_ = 0;
};

// SIGINT and SIGTERM end the loop after the current frame.
void InstallStopSignals();
bool StopRequested();
void RequestStop();
void ClearStopRequest();

}  // namespace app
