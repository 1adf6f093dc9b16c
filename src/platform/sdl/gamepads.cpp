/*
 * Passes SDL controller events on to the pad logic in pads_, which gets the engine's input to act
 * on. Handle sorts the events: device events open or close a pad in open_, while button and axis
 * events go to pads_ with the pad's instance ID. Open starts the SDL subsystem behind these
 * events, and Repeat runs after them on the same clock. The instance ID keys open_, sticks_ and
 * pads_ alike, so Remove can clear all three.
 */
#include "platform/sdl/gamepads.h"

#include <string>

#include "engine/log.h"

namespace platform {

// Writes `out` only when it returns true: the comma expression assigns first, then yields true.
// Buttons without a case, such as the stick clicks, leave it untouched.
bool PadButtonOf(SDL_GameControllerButton b, engine::PadButton* out) {
    using engine::PadButton;
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return *out = PadButton::A, true;
        case SDL_CONTROLLER_BUTTON_B:
            return *out = PadButton::B, true;
        case SDL_CONTROLLER_BUTTON_X:
            return *out = PadButton::X, true;
        case SDL_CONTROLLER_BUTTON_Y:
            return *out = PadButton::Y, true;
        case SDL_CONTROLLER_BUTTON_START:
            return *out = PadButton::Start, true;
        case SDL_CONTROLLER_BUTTON_BACK:
            return *out = PadButton::Back, true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return *out = PadButton::Up, true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return *out = PadButton::Down, true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return *out = PadButton::Left, true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return *out = PadButton::Right, true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return *out = PadButton::LB, true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return *out = PadButton::RB, true;
        default:
            return false;
    }
}

Gamepads::~Gamepads() {
    // Pads close while the subsystem still runs, because quitting it invalidates their handles.
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
    open_.clear();
    // SDL counts starts per subsystem, so a quit without a successful start could end another
    // user's.
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Open() {
#ifdef SDL_JOYSTICK_DISABLED
    return false;  // an SDL built without pads (the browser's): nothing to report
#endif
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::Log::Warning(std::string("no game controllers: ") + SDL_GetError());
        return false;
    }
    started_ = true;
    // Pads already plugged in arrive as added events too.
    return true;
}

double Gamepads::Now() {
    return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}

void Gamepads::Add(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        engine::Log::Warning(std::string("a game controller did not open: ") + SDL_GetError());
        return;
    }
    // The device index only serves to open the pad; later events name it by this instance ID.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (open_.count(id)) {  // already open (added at start and announced again)
        // SDL counts opens of the same pad, so this drops the extra one and the stored handle
        // stays valid.
        SDL_GameControllerClose(pad);
        return;
    }
    open_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    engine::Log::Info(std::string("game controller: ") + (name ? name : "unnamed"));
}

void Gamepads::Remove(SDL_JoystickID id) {
    // Done before the lookup, so state goes even for a pad that never opened.
    pads_.Remove(id);
    sticks_.erase(id);
    auto it = open_.find(id);
    if (it == open_.end()) return;
    SDL_GameControllerClose(it->second);
    open_.erase(it);
    engine::Log::Info("game controller removed");
}

bool Gamepads::Handle(const SDL_Event& e, engine::Input& input) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index here, but an instance ID in the removed event.
            Add(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Remove(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            engine::PadButton b;
            if (!PadButtonOf(static_cast<SDL_GameControllerButton>(e.cbutton.button), &b))
                return true;
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                pads_.ButtonDown(e.cbutton.which, b, Now(), input);
            else
                pads_.ButtonUp(e.cbutton.which, b);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // An event carries one axis, so the other's last value is kept here; a new entry
            // starts centred.
            Stick& s = sticks_[e.caxis.which];
            // 16384 gives about 0.5; the lowest value, -32768, lands just below -1.
            const float v = static_cast<float>(e.caxis.value) / 32767.0f;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                s.x = v;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                s.y = v;
            else
                return true;
            pads_.Stick(e.caxis.which, s.x, s.y, Now(), input);
            return true;
        }
        default:
            return false;
    }
}

void Gamepads::Repeat(engine::Input& input) {
    // A held direction sends no new SDL events, so time has to drive this.
    pads_.Repeat(Now(), input);
}

}  // namespace platform
