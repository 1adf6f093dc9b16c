// The primary pointer (mouse and touch merged) and keys, as read for one frame.
#pragma once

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
