/*
 * Builds zeroed SDL events, fills in a few fields and pushes them on SDL's queue for a later poll
 * to read. The push functions keep no state and ignore SDL's answer, so an event that SDL filters
 * out or has no room for is lost silently. The pad functions work one level lower: they set the
 * state of a virtual joystick and leave SDL to produce the controller events. Attached pads sit in
 * one map by instance id, the number AttachVirtualPad returns and the other pad calls take.
 */
#include "platform/sdl/event_injection.h"

#include <SDL.h>

#include <algorithm>
#include <map>

namespace platform::events {

void PushMouseButton(bool down, int x, int y, bool synthesisedFromTouch) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    // SDL gives the mouse events it makes out of touches this id, so a reader can tell them from a
    // real mouse, here number 0.
    e.button.which = synthesisedFromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void PushMouseMotion(int x, int y, bool synthesisedFromTouch) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = synthesisedFromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void PushFinger(FingerAction action, std::int64_t finger, float x, float y) {
    SDL_Event e{};
    e.type = action == FingerAction::Down ? SDL_FINGERDOWN
             : action == FingerAction::Up ? SDL_FINGERUP
                                          : SDL_FINGERMOTION;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

void PushKey(const std::string& name, bool repeat, bool shift) {
    SDL_Event e{};
    // Only the press is pushed; no release follows it.
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    // A name SDL doesn't know gives SDLK_UNKNOWN, and the event is still pushed.
    e.key.keysym.sym = SDL_GetKeyFromName(name.c_str());
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    e.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    SDL_PushEvent(&e);
}

void PushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

void PushFocus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

void PushWindowChange(WindowChange change) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    switch (change) {
        case WindowChange::Exposed:
            e.window.event = SDL_WINDOWEVENT_EXPOSED;
            break;
        case WindowChange::Hidden:
            e.window.event = SDL_WINDOWEVENT_HIDDEN;
            break;
        case WindowChange::Shown:
            e.window.event = SDL_WINDOWEVENT_SHOWN;
            break;
        case WindowChange::Minimised:
            e.window.event = SDL_WINDOWEVENT_MINIMIZED;
            break;
        case WindowChange::Restored:
            e.window.event = SDL_WINDOWEVENT_RESTORED;
            break;
    }
    SDL_PushEvent(&e);
}

}  // namespace platform::events

namespace platform::events {
namespace {
// The virtual pads made by AttachVirtualPad, opened as joysticks so their
// state can be set.
std::map<int, SDL_Joystick*>& VirtualPads() {
    static std::map<int, SDL_Joystick*> pads;
    return pads;
}
}  // namespace

int AttachVirtualPad() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return -1;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // As many axes and buttons as the controller API knows, so its enum values serve directly as
    // joystick indices in the setters below.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Crease test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return -1;
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) return -1;
    // The device index shifts as other devices come and go; the instance id stays, so it is what
    // callers hold.
    const int id = SDL_JoystickInstanceID(joystick);
    VirtualPads()[id] = joystick;
    return id;
}

bool SetVirtualPadButton(int pad, const std::string& button, bool down) {
    auto it = VirtualPads().find(pad);
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(button.c_str());
    if (it == VirtualPads().end() || b == SDL_CONTROLLER_BUTTON_INVALID) return false;
    return SDL_JoystickSetVirtualButton(it->second, b, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

bool SetVirtualPadStick(int pad, float x, float y) {
    auto it = VirtualPads().find(pad);
    if (it == VirtualPads().end()) return false;
    // Clamped before the cast, since a value beyond Sint16 would not fit; 0.5 becomes 16383 and -1
    // becomes -32767.
    auto value = [](float v) { return static_cast<Sint16>(std::clamp(v, -1.0f, 1.0f) * 32767.0f); };
    return SDL_JoystickSetVirtualAxis(it->second, SDL_CONTROLLER_AXIS_LEFTX, value(x)) == 0 &&
           SDL_JoystickSetVirtualAxis(it->second, SDL_CONTROLLER_AXIS_LEFTY, value(y)) == 0;
}

void DetachVirtualPad(int pad) {
    auto it = VirtualPads().find(pad);
    if (it == VirtualPads().end()) return;
    const int count = SDL_NumJoysticks();
    // Detaching wants the current device index, so it is looked up again from the id.
    for (int i = 0; i < count; ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == pad) {
            SDL_JoystickClose(it->second);
            SDL_JoystickDetachVirtual(i);
            break;
        }
    VirtualPads().erase(it);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace platform::events
