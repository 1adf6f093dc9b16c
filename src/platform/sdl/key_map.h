// SDL key codes to the engine's keys.
#pragma once

#include <SDL.h>

#include "engine/input.h"

namespace platform {

engine::Key MapKey(SDL_Keycode key);

}  // namespace platform
