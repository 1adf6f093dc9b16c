// Frame timing of one world.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;

    float deltaTime = 0.0f;  // scaled duration of the current frame
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;  // scaled time since the world started
    double unscaledTime = 0.0;
    float timeScale = 1.0f;
    std::uint64_t frameCount = 0;  // index of the current frame, from 0
    int targetFrameRate = 60;
    bool inFixedStep = false;
};

// The engine's clock: the unscaled seconds of every frame begun in this
// process, readable from any thread. It never reads the wall clock, so under
// a fixed frame time it runs the same on any machine.
double EngineClockSeconds();

}  // namespace engine
