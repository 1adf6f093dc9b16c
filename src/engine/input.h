// The primary pointer (mouse and touch merged) and keys, as read for one frame.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class Key { Escape, Enter, Space, Left, Right, Up, Down, PageUp, PageDown, R, H, F11, Other };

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

// True while a full-screen GUI overlay owns the pointer (engine/gui.h).
bool PointerCapturedByGUI();

// A change of the window's keyboard focus during the frame (the last one wins).
enum class FocusChange { None, Lost, Gained };

struct Input {
    PointerState pointer;
    std::vector<Key> keysDown;  // pressed this frame
    FocusChange focus = FocusChange::None;

    // Game code reads the pointer through these; they report nothing while
    // an overlay has captured it.
    bool GetMouseButtonDown() const { return pointer.wentDown && !PointerCapturedByGUI(); }
    bool GetMouseButton() const { return pointer.held && !PointerCapturedByGUI(); }
    bool GetMouseButtonUp() const { return pointer.wentUp && !PointerCapturedByGUI(); }
    Vector3 mousePosition() const { return {pointer.position.x, pointer.position.y, 0.0f}; }
    bool GetKeyDown(Key k) const {
        for (Key d : keysDown)
            if (d == k) return true;
        return false;
    }
};

}  // namespace engine
