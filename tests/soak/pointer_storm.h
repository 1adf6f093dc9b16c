// A pointer storm: random presses, drags, holds, flicks and releases over many
// frames, against any subject that can run a frame, check itself and find its
// way back to a playable state. Levels are one subject; a screen or menu
// becomes another by implementing StormSubject.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "engine/input.h"
#include "engine/math.h"

namespace crease::soak {

// A rectangle in screen pixels.
struct ScreenRect {
    engine::Vector2 min, max;
};

class StormSubject {
  public:
    virtual ~StormSubject() = default;
    virtual engine::PointerState& pointer() = 0;
    virtual engine::Vector2 screenSize() const = 0;
    // Where most presses go (the sheet of a level, the buttons of a screen).
    virtual ScreenRect focus() const = 0;
    // Runs one frame with the pointer as set.
    virtual void Step() = 0;
    // After every frame: empty when all is well, else what is wrong.
    virtual std::string Check() = 0;
    // The player's way back (a replay, a back button): empty when the subject
    // is playable again, else why not.
    virtual std::string Recover() = 0;
    // The window takes a new size (in pixels) from the next frame on.
    virtual void Resize(engine::Vector2) {}
};

struct StormCounts {
    long long frames = 0, presses = 0, releases = 0, drags = 0, recoveries = 0;
};

// Makes the pointer of each frame from a seeded generator of gestures.
class PointerStorm {
  public:
    PointerStorm(std::uint32_t seed, engine::Vector2 screen, ScreenRect focus);
    // The pointer for the next frame, given the previous one.
    engine::PointerState Next(const engine::PointerState& previous, StormCounts& counts);
    void SetFocus(ScreenRect focus) { focus_ = focus; }
    // Ends the gesture in progress (the pointer is let go next frame).
    void Abandon() { left_ = 0; }

  private:
    enum class Gesture { Idle, Tap, Drag, Hold, Flick, Jitter, ClickInOneFrame };
    void StartGesture();
    engine::Vector2 RandomPoint();
    engine::Vector2 UnreachablePoint();
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
    int Between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }

    std::mt19937 rng_;
    engine::Vector2 screen_;
    ScreenRect focus_;
    Gesture gesture_ = Gesture::Idle;
    engine::Vector2 from_, to_;
    int length_ = 0, left_ = 0;
};

struct StormPlan {
    long long frames = 5000;
    int recoverEvery = 1500;  // frames between two recoveries
    // Frames between two visits to an extreme window size (0: never), and
    // how long each lasts before the size is given back.
    int resizeEvery = 0, resizeFor = 40;
};

// The window sizes a storm visits: the smallest and largest the renderer
// draws, and long thin ones.
inline constexpr engine::Vector2 kExtremeWindowSizes[] = {{1, 1},     {135, 240},   {8192, 64},
                                                          {64, 8192}, {4096, 4096}, {8192, 8192}};

// Runs the storm; empty on success, else the first failure with its frame.
std::string RunStorm(StormSubject& subject, PointerStorm& storm, const StormPlan& plan,
                     StormCounts& counts);

// The process's resident memory, in bytes (0 where it cannot be read).
long long ResidentBytes();

}  // namespace crease::soak
