#include "app/game_loop.h"

#include <algorithm>
#include <chrono>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/input_script.h"
#include "app/state_dump.h"
#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/draw_cover.h"
#include "engine/log.h"
#include "engine/media.h"
#include "engine/scene.h"
#include "engine/ui/frame.h"
#include "engine/world.h"
#include "platform/backends.h"
#include "rules/game.h"

namespace app {
namespace {

// CREASE_TRACE_STARTUP=1 prints, in microseconds since the epoch (so that a
// script can subtract the time it started the process), the first presented
// frame, the first presented frame in which the level took input, and the
// frame start at which the sound device (opened in the background) was taken over.
class StartupTrace {
  public:
    StartupTrace() : on_(std::getenv("CREASE_TRACE_STARTUP") != nullptr) {}
    bool LevelTakesInput() const {
        const crease::Game* game = crease::Game::Instance();
        return game && game->playingMap;
    }
    void SoundSettled(bool settled) {
        if (!on_ || soundShown_ || !settled) return;
        soundShown_ = true;
        Print("sound device taken over");
    }
    void Presented(bool levelTookInput) {
        if (!on_ || done_) return;
        if (!firstShown_) {
            firstShown_ = true;
            Print("first frame presented");
        }
        if (levelTookInput) {
            Print("first frame taking input on the level");
            done_ = true;
        }
    }

  private:
    static void Print(const char* what) {
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
        std::fprintf(stderr, "crease: startup: %s at %lld\n", what, static_cast<long long>(us));
    }
    bool on_, firstShown_ = false, done_ = false, soundShown_ = false;
};

StartupTrace& Trace() {
    static StartupTrace trace;
    return trace;
}

// CREASE_TRACE_FRAMES=MS prints every frame whose work took longer than MS
// milliseconds, split into its stages (and its present), with the textures
// uploaded and the draw commands sent in it: what to look at in a slow frame.
class FrameTrace {
  public:
    FrameTrace() {
        if (const char* ms = std::getenv("CREASE_TRACE_FRAMES")) thresholdMs_ = std::atof(ms);
    }
    bool on() const { return thresholdMs_ > 0; }
    using Stages = FrameStages;
    void Frame(std::uint64_t frame, const Stages& s, const std::string& scene) const {
        const double work = s.input + s.update + s.drawList + s.render + s.rest;
        const double total = work + s.present;
        if (!on() || work * 1000.0 < thresholdMs_) return;
        std::fprintf(stderr,
                     "crease: frame %llu (%s): %.1f ms: input %.1f, update %.1f, draw list %.1f "
                     "(%zu commands), render %.1f (%zu uploads), rest %.1f, present %.1f\n",
                     static_cast<unsigned long long>(frame), scene.c_str(), total * 1000.0,
                     s.input * 1000.0, s.update * 1000.0, s.drawList * 1000.0, s.commands,
                     s.render * 1000.0, s.uploads, s.rest * 1000.0, s.present * 1000.0);
    }

  private:
    double thresholdMs_ = 0;
};

const FrameTrace& SlowFrames() {
    static const FrameTrace trace;
    return trace;
}

volatile std::sig_atomic_t g_stop = 0;

// A stop asked for is taken by the frame loop. Where the loop makes no
// progress for a second after it (a start held up by a file, a hang), the
// game ends by itself; a loop that is still working (a slow frame on a busy
// machine) gets a few seconds more to finish and save.
volatile std::sig_atomic_t g_progress = 0;     // bumped by the loop as it works
volatile std::sig_atomic_t g_progressSeen = 0;  // its value at the last check
volatile std::sig_atomic_t g_checks = 0;
constexpr int kMostChecks = 5;

extern "C" void OnStopDeadline(int) {
    g_checks = g_checks + 1;
    if (g_progress == g_progressSeen || g_checks >= kMostChecks) _exit(128 + SIGTERM);
    g_progressSeen = g_progress;
    alarm(1);
}

extern "C" void OnStopSignal(int) {
    if (g_stop) return;  // a second signal changes no deadline
    g_stop = 1;
    g_progressSeen = g_progress;
    alarm(1);
}

void NoteProgress() {
    g_progress = g_progress + 1;
}

double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    struct sigaction deadline {};
    deadline.sa_handler = OnStopDeadline;
    sigemptyset(&deadline.sa_mask);
    sigaction(SIGALRM, &deadline, nullptr);
}
bool StopRequested() {
    if (g_stop == 0) return false;
    alarm(0);  // the loop has taken it and ends in its own time, saving as it goes
    return true;
}
void RequestStop() {
    g_stop = 1;
}
void ClearStopRequest() {
    g_stop = 0;
}

GameLoop::GameLoop(engine::World& world, engine::SceneManager* scenes, engine::Backend& backend,
                   LoopOptions options)
    : world_(world), scenes_(scenes), backend_(backend), options_(std::move(options)) {
    // End-of-frame routines (a shared screenshot) read what this frame drew.
    engine::Media::SetScreenCapture([this] { return backend_.ReadPixels(); });
    platform::PublishStateDump([this] {
        return StateDump::Collect(world_, scenes_, world_.time.frameCount).dump(2);
    });
}

GameLoop::~GameLoop() {
    platform::PublishStateDump({});
    engine::Media::SetScreenCapture({});
}

double GameLoop::NextDeltaTime() {
    const double now = NowSeconds();
    double dt = kHeadlessFrameTime;
    if (options_.fixedDt) {
        dt = *options_.fixedDt;
    } else if (options_.realTime) {
        const int rate = world_.time.targetFrameRate > 0 ? world_.time.targetFrameRate : 60;
        dt = lastFrameStart_ < 0 ? 1.0 / rate : std::min(now - lastFrameStart_, kLongestFrameTime);
    }
    lastFrameStart_ = now;
    return dt;
}

// Called once the frame has been counted in framesRun_.
bool GameLoop::IsLastFrame(std::uint64_t frame) const {
    if (options_.frames && static_cast<long long>(framesRun_) >= *options_.frames) return true;
    return options_.script && options_.script->QuitsAt(frame + 1);
}

// The loop's part of the engine's frame: the back end's input and the
// script's, the machine's services, the frame time and the decision to render;
// it also times the frame's stages.
class GameLoop::Host : public engine::FrameHost {
  public:
    explicit Host(GameLoop& loop) : loop_(loop) {}
    bool ReadInput(engine::World& world) override { return loop_.ReadInput(world); }
    void PollServices() override {
        if (!loop_.options_.services) return;
        loop_.options_.services->Poll();
        Trace().SoundSettled(loop_.options_.services->audioSettled());
    }
    float DeltaTime() override {
        loop_.Stage(&loop_.stages_.input);
        return static_cast<float>(loop_.NextDeltaTime());
    }
    void BeforeDraw() override { loop_.Stage(&loop_.stages_.update); }
    void Render(engine::World&, const engine::DrawList& list) override { loop_.Render(list); }

  private:
    GameLoop& loop_;
};

void GameLoop::Stage(double* into) {
    NoteProgress();
    const double now = NowSeconds();
    *into = now - stageMark_;
    stageMark_ = now;
}

bool GameLoop::ReadInput(engine::World& world) {
    const std::uint64_t frame = world.time.frameCount;
    // This frame's presses and releases only; held and position carry over.
    engine::Input& input = world.input;
    input.StartFrame();
    if (options_.script)
        for (const ScriptCommand* c : options_.script->ResizesAt(frame))
            if (!platform::ResizeBackend(backend_, c->width, c->height))
                engine::Log::Error("script line " + std::to_string(c->line) +
                                   ": this back end cannot change size");
    if (!backend_.PollEvents(input)) return false;
    world.screen = backend_.ScreenSize();
    if (options_.script && !options_.script->ApplyFrameStart(frame, world)) return false;
    if (input.focus != engine::FocusChange::None) {
        focused_ = input.focus == engine::FocusChange::Gained;
        engine::Audio::WindowFocusChanged(focused_ && visible_);
    }
    // A press the window can no longer follow ends as a release where the
    // pointer last was: a fold stays as it was left and is tested for the
    // win, and the next press starts afresh instead of jumping.
    if (input.focus == engine::FocusChange::Lost && input.pointer.held) {
        input.pointer.held = false;
        input.pointer.wentUp = true;
    }
    FollowVisibility();
    // The level's sheet was there when this frame's input reached the game.
    levelTakesInput_ = Trace().LevelTakesInput();
    return true;
}

// A frame that looks like the one on screen is not drawn again, unless the
// window lost it or a routine reads this frame's pixels.
void GameLoop::Render(const engine::DrawList& list) {
    stages_.commands = list.commands.size();
    const engine::World::Wake wake = world_.NextWake();
    fingerprint_ = options_.drawOnlyChanges ? list.Fingerprint() : 0;
    wantsNextFrame_ = wake.nextFrame;
    draw_ = true;
    if (options_.drawOnlyChanges) {
        const bool redraw = backend_.TakeRedrawRequest();
        draw_ = visible_ && (redraw || wake.endOfFrame || !presentedAny_ ||
                             fingerprint_ != presentedFingerprint_ || ShotWanted());
    }
    // Offscreen, nobody sees a frame unless its pixels are read (a
    // screenshot, a routine at the end of the frame): the others are not
    // rasterised. The frame runs as ever; only the pixel work is left out.
    const bool unread = !options_.realTime && !options_.drawOnlyChanges && presentedAny_ &&
                        !wake.endOfFrame && !ShotWanted() && !options_.rasteriseEveryFrame;
    Stage(&stages_.drawList);
    const std::size_t uploadsBefore = SlowFrames().on() ? platform::StatsOf(backend_).uploads : 0;
    if (draw_ && !unread) {
        backend_.Render(list);
        const engine::Screen screen = backend_.ScreenSize();
        const auto w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
        if (w > 0 && h > 0) {
            // What the back end drew, where it says; else what the list asks for.
            const double drawn = platform::StatsOf(backend_).lastFilledPixels;
            const double filled =
                (drawn > 0 ? drawn : engine::FilledPixels(engine::SeenPart(list, w, h), w, h)) /
                (w * h);
            fill_.Add(filled);
            // CREASE_TRACE_FILL=1 prints every drawn frame's figure (bench/fill).
            static const bool trace = std::getenv("CREASE_TRACE_FILL") != nullptr;
            if (trace) {
                engine::SeenDraws all;
                all.fill = list.clearColor;
                for (const engine::DrawCommand& c : list.commands) all.commands.push_back(&c);
                std::fprintf(stderr,
                             "crease: frame %llu filled %.3f times the window (the whole list "
                             "%.3f, %zu of %zu commands drawn)\n",
                             static_cast<unsigned long long>(world_.time.frameCount), filled,
                             engine::FilledPixels(all, w, h) / (w * h),
                             engine::SeenPart(list, w, h).commands.size(), list.commands.size());
                static const bool each = std::string(std::getenv("CREASE_TRACE_FILL")) == "2";
                if (each)
                    for (const engine::DrawCommand* c : engine::SeenPart(list, w, h).commands) {
                        engine::SeenDraws one;
                        one.coveredByFirst = true;
                        one.commands = {c};
                        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                        for (const auto& v : c->vertices)
                            x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x),
                            y1 = std::max(y1, v.y);
                        std::fprintf(stderr,
                                     "crease:   %.3f  box %.0f,%.0f-%.0f,%.0f  %zu vertices%s "
                                     "alpha %.2f%s\n",
                                     engine::FilledPixels(one, w, h) / (w * h), x0, y0, x1, y1,
                                     c->vertices.size(), c->texture ? " textured" : "",
                                     c->vertices.empty() ? 0.0f : c->vertices[0].color.a,
                                     c->clipped ? " clipped" : "");
                    }
            }
        }
    }
    if (SlowFrames().on()) stages_.uploads = platform::StatsOf(backend_).uploads - uploadsBefore;
    Stage(&stages_.render);
}

bool GameLoop::RunFrame() {
    NoteProgress();
    if (StopRequested()) return false;
    if (options_.frames && static_cast<long long>(framesRun_) >= *options_.frames) return false;
    const std::uint64_t frame = world_.time.frameCount;
    const double busyStart = NowSeconds();
    stages_ = {};
    stageMark_ = busyStart;

    // Input, the machine's services, the world's steps, a finished scene
    // load, drawing and the end of the frame, in the engine's order.
    Host host(*this);
    engine::DrawList list;
    if (!engine::RunFrame(world_, scenes_, host, list)) return false;
    ++framesRun_;
    lastFrame_ = frame;
    lastList_ = std::move(list);

    if (options_.script)
        for (const ScriptCommand* c : options_.script->OutputsAt(frame)) {
            if (c->kind == ScriptCommand::Kind::Dump)
                WriteDump(c->path, frame);
            else
                WriteShot(c->path);
        }
    if (IsLastFrame(frame)) WriteFinalOutputs(true);
    Stage(&stages_.rest);
    // The frame's work ends where it is handed to the display; presenting
    // (with vsync, mostly the wait for the display) is counted on its own.
    const double work = stageMark_ - busyStart;
    if (draw_) {
        backend_.Present();
        ++framesPresented_;
        presentedFingerprint_ = fingerprint_;
        presentedAny_ = true;
        Trace().Presented(levelTakesInput_);
        Stage(&stages_.present);
        present_.Add(stages_.present);
    }
    busySeconds_ += work;
    frameWork_.Add(work);
    SlowFrames().Frame(frame, stages_, scenes_ ? scenes_->activeScene() : std::string());
    if (draw_)
        Pace(true);
    else
        WaitWhileStill(wantsNextFrame_);
    return true;
}

void GameLoop::FollowVisibility() {
    const bool visible = backend_.visible();
    if (visible == visible_) return;
    visible_ = visible;
    // A hidden or minimised window is out of sight like an unfocused one: its music pauses.
    engine::Audio::WindowFocusChanged(focused_ && visible_);
}

// A screenshot of this frame is asked for: it reads what this frame drew.
bool GameLoop::ShotWanted() const {
    const std::uint64_t frame = world_.time.frameCount;
    if (options_.script)
        for (const ScriptCommand* c : options_.script->OutputsAt(frame))
            if (c->kind == ScriptCommand::Kind::Shot) return true;
    // The frame is not counted in framesRun_ yet.
    const bool last =
        (options_.frames && static_cast<long long>(framesRun_) + 1 >= *options_.frames) ||
        (options_.script && options_.script->QuitsAt(frame + 1));
    return !options_.screenshotPath.empty() && last;
}

// Nothing changed on screen: sleep until the window has an event, the next
// timed wait or delayed call is due, or the still frame's time is up. A
// routine that waits frame by frame keeps the display's rate.
void GameLoop::WaitWhileStill(bool nextFrameWanted) {
    if (options_.hostPaced) return;
    if (nextFrameWanted || options_.presentChanges) {  // a replayed run keeps every frame's time
        Pace(false);
        return;
    }
    double wait = kStillFrameTime;
    const engine::World::Wake wake = world_.NextWake();
    wait = std::min(wait, wake.dueInSeconds);
    const double sinceStart = NowSeconds() - lastFrameStart_;
    backend_.WaitForEvent(wait - sinceStart);
    nextFrameDue_ = -1;  // pacing starts afresh with the next drawn frame
}

void GameLoop::Pace(bool presented) {
    // A presented frame under vsync has already waited for the display.
    if (!options_.realTime || options_.hostPaced || (options_.vsync && presented)) return;
    const int rate = world_.time.targetFrameRate;
    if (rate <= 0) return;
    // Frames are due on a fixed schedule, so that the time spent outside the
    // frame (events, the sleep's own overshoot) does not slow the rate down.
    const double period = 1.0 / rate;
    const double now = NowSeconds();
    double due = nextFrameDue_ > 0 ? nextFrameDue_ : lastFrameStart_ + period;
    if (now - due > period) due = now;  // far behind: carry on, do not rush to catch up
    const double wait = due - now;
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    nextFrameDue_ = due + period;
}

int GameLoop::Run() {
    const double start = NowSeconds();
    platform::DriveFrames([this] { return RunFrame(); });
    const double wall = NowSeconds() - start;
    if (framesRun_ == 0) {
        for (const std::string* path : {&options_.dumpStatePath, &options_.screenshotPath})
            if (!path->empty()) {
                std::fprintf(stderr, "crease: no frame ran, so %s was not written\n",
                             path->c_str());
                failed_ = true;
            }
        return failed_ ? 1 : 0;
    }
    WriteFinalOutputs(false);
    for (const std::string& figure : options_.startFigures) engine::Log::Info(figure);
    engine::Log::Info(frameWork_.Summary());
    engine::Log::Info(fill_.Summary());
    engine::Log::Info(present_.Summary("present"));
    engine::Log::Info("presented " + std::to_string(framesPresented_) + " of " +
                      std::to_string(framesRun_) + " frames");
    engine::Log::Info("ran " + std::to_string(framesRun_) + " frames, " +
                      std::to_string(busySeconds_ * 1000.0 / static_cast<double>(framesRun_)) +
                      " ms of work per frame");
    if (wall > 0)
        engine::Log::Info("frame rate " + std::to_string(static_cast<double>(framesRun_) / wall) +
                          " frames per second over " + std::to_string(wall) + " s");
    return failed_ ? 1 : 0;
}

void GameLoop::WriteDump(const std::string& path, std::uint64_t frame) {
    std::string error;
    if (!StateDump::Write(path, StateDump::Collect(world_, scenes_, frame), &error)) {
        std::fprintf(stderr, "crease: %s\n", error.c_str());
        failed_ = true;
    }
}

void GameLoop::WriteShot(const std::string& path) {
    const engine::Image image = backend_.ReadPixels();
    engine::ImageCodec* codec = engine::Media::Codec();
    std::string error = image.empty() ? "nothing was drawn" : "no picture codec";
    if (!image.empty() && codec && codec->SavePng(image, path, &error)) return;
    std::fprintf(stderr, "crease: cannot save the screenshot %s: %s\n", path.c_str(),
                 error.c_str());
    failed_ = true;
}

void GameLoop::WriteFinalOutputs(bool frameStillOnScreen) {
    if (finalOutputsWritten_) return;
    finalOutputsWritten_ = true;
    if (!options_.dumpStatePath.empty()) WriteDump(options_.dumpStatePath, lastFrame_);
    if (options_.screenshotPath.empty()) return;
    // The run ended between frames (window closed, signal): draw the last frame again.
    if (!frameStillOnScreen) backend_.Render(lastList_);
    WriteShot(options_.screenshotPath);
}

}  // namespace app
