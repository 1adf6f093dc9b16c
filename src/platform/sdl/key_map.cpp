/*
 * Translates SDL key codes through one switch, in which several SDL keys may share an engine key,
 * as Return and the keypad's Enter do.
 */
#include "platform/sdl/key_map.h"

namespace platform {

// Key codes follow the keyboard layout, so SDLK_q is the key that types q, wherever it sits.
engine::Key MapKey(SDL_Keycode key) {
    using engine::Key;
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the back button of phones
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_TAB:
        case SDLK_KP_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_r:
            return Key::R;
        case SDLK_h:
            return Key::H;
        case SDLK_c:
            return Key::C;
        case SDLK_q:
            return Key::Q;
        case SDLK_e:
            return Key::E;
        case SDLK_F11:
            return Key::F11;
        case SDLK_APPLICATION:
        case SDLK_MENU:
            return Key::Menu;
        default:
            // A key the engine has no name for still yields a value, so callers need no failure
            // case.
            return Key::Other;
    }
}

}  // namespace platform
