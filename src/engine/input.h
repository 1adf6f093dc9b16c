// The primary pointer (mouse and touch merged) and keys, as read for one frame.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class Key {
    Escape,
    Enter,
    Space,
    Tab,
    Left,
    Right,
    Up,
    Down,
    PageUp,
    PageDown,
    R,
    H,
    C,
    Q,
    E,
    F11,
    Menu,  // the menu key; a gamepad's Start
    Other
};

// Keys that repeat while held, as the window's auto-repeat delivers them: the
// ones that step (the focus, a list, the fold, the cut line's turn). Keys that
// act (Enter, Space, Escape, a shortcut) press once however long they are held.
constexpr bool RepeatsWhenHeld(Key k) {
    switch (k) {
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down:
        case Key::PageUp:
        case Key::PageDown:
        case Key::Q:
        case Key::E:
            return true;
        default:
            return false;
    }
}

struct PointerState {
    bool wentDown = false;  // pressed this frame (and held)
    bool held = false;      // held during this frame
    bool wentUp = false;    // released this frame
    Vector2 position;       // screen pixels, origin top left, y down
};

// How far from the screen's origin a pointer position may lie, in pixels: a
// window reports nothing beyond its display, a script may ask for 1e28, and
// the game squares positions (a cut's length), which must stay finite.
inline constexpr float kPointerReach = 1e5f;

// The position the game sees for a position read from outside: `p` held
// within kPointerReach, or `previous` when `p` is not a number.
inline Vector2 ReachablePointerPosition(Vector2 p, Vector2 previous) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return previous;
    return {std::clamp(p.x, -kPointerReach, kPointerReach),
            std::clamp(p.y, -kPointerReach, kPointerReach)};
}

// True while a full-screen GUI overlay owns the pointer and the keys
// (engine/gui.h).
bool PointerCapturedByGUI();

// Who the current press belongs to. The UI pass gives a press to the widget
// or the immediate-mode button under it; game code sees only presses nobody
// took. The device's own state (`Input::pointer`) is never changed by this.
enum class PointerOwner { None, Widgets, GUI };

// The kind of input the player used last.
enum class InputKind { Pointer, Keys, Pad };

// A change of the window's keyboard focus during the frame (the last one wins).
enum class FocusChange { None, Lost, Gained };

struct Input {
    PointerState pointer;       // as the device reports it: held stays set until the release
    std::vector<Key> keysDown;  // pressed this frame
    // Shift was held while this frame's keys went down (Shift+Tab goes back,
    // Shift+arrow takes a fine step).
    bool shiftHeld = false;
    FocusChange focus = FocusChange::None;
    // Mouse wheel or touchpad scroll this frame, in wheel notches (fractions
    // from a touchpad); positive away from the player (scroll up).
    float wheel = 0.0f;
    // Set by the UI pass for the whole gesture, release frame included.
    PointerOwner pointerOwner = PointerOwner::None;
    // Keys of this frame the UI acted on (the focus moved or a focused button
    // was activated); game code does not see them.
    std::vector<Key> keysTaken;
    // Whether the focus ring shows: set by the UI pass when a key or a pad
    // button is used, cleared when the pointer moves.
    bool focusVisible = false;
    // This frame's keys came from a gamepad's buttons or stick.
    bool keysFromPad = false;
    // What the player used last (a press, a key, a pad button): hints show
    // that input's buttons. Set by the UI pass; kept across frames.
    InputKind lastUsed = InputKind::Pointer;
    // Files dropped onto the window this frame, as local paths.
    std::vector<std::string> droppedFiles;

    // Forgets what happened during the last frame; what is held and where
    // the pointer is carry over.
    void StartFrame() {
        pointer.wentDown = false;
        pointer.wentUp = false;
        keysDown.clear();
        keysTaken.clear();
        droppedFiles.clear();
        keysFromPad = false;
        shiftHeld = false;
        wheel = 0.0f;
        focus = FocusChange::None;
    }

    // Game code reads the pointer through these; they report nothing while
    // the press belongs to a widget or the GUI, or an overlay has captured it.
    bool PointerFree() const {
        return pointerOwner == PointerOwner::None && !PointerCapturedByGUI();
    }
    bool GetMouseButtonDown() const { return pointer.wentDown && PointerFree(); }
    bool GetMouseButton() const { return pointer.held && PointerFree(); }
    bool GetMouseButtonUp() const { return pointer.wentUp && PointerFree(); }
    Vector3 mousePosition() const { return {pointer.position.x, pointer.position.y, 0.0f}; }
    // Keys pressed this frame that the UI did not take; none reach game code
    // while an overlay holds them.
    bool GetKeyDown(Key k) const {
        if (PointerCapturedByGUI()) return false;
        for (Key t : keysTaken)
            if (t == k) return false;
        return RawKeyDown(k);
    }
    // The UI acted on this key: game code will not see it this frame.
    void TakeKey(Key k) {
        if (RawKeyDown(k) && std::find(keysTaken.begin(), keysTaken.end(), k) == keysTaken.end())
            keysTaken.push_back(k);
    }
    // The overlay itself reads its keys here.
    bool RawKeyDown(Key k) const {
        for (Key d : keysDown)
            if (d == k) return true;
        return false;
    }
};

}  // namespace engine
