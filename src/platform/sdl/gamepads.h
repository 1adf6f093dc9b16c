// Game controllers through SDL's game controller API: pads plugged in before
// or during the run are opened as they arrive and closed as they go; their
// buttons and left sticks become key presses (engine/pad.h), all pads as one.
#pragma once

#include <SDL.h>

#include <map>

#include "engine/input.h"
#include "engine/pad.h"

namespace platform {

class Gamepads {
  public:
    Gamepads() = default;
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads();

    // Starts SDL's controller support; false (and pads stay silent) without it.
    bool Open();
    // Takes a controller event; false for any other event.
    bool Handle(const SDL_Event& e, engine::Input& input);
    // After the frame's events: the presses of held directions repeating.
    void Repeat(engine::Input& input);

    int count() const { return static_cast<int>(open_.size()); }

  private:
    void Add(int deviceIndex);
    void Remove(SDL_JoystickID id);
    static double Now();

    struct Stick {
        float x = 0, y = 0;
    };
    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
    std::map<SDL_JoystickID, Stick> sticks_;
    engine::PadInput pads_;
};

// The pad button an SDL controller button stands for, if any.
bool PadButtonOf(SDL_GameControllerButton b, engine::PadButton* out);

}  // namespace platform
