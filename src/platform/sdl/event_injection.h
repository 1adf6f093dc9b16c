// Puts made-up window events into SDL's queue, as the window system would,
// so that tests can check how the window back end reads them (tests may not
// include SDL). Positions are in window points; finger positions are 0..1.
#pragma once

#include <cstdint>
#include <string>

namespace platform::events {

void PushMouseButton(bool down, int x, int y, bool synthesisedFromTouch = false);
void PushMouseMotion(int x, int y, bool synthesisedFromTouch = false);
enum class FingerAction { Down, Move, Up };
void PushFinger(FingerAction action, std::int64_t finger, float x, float y);
// A key by its SDL name ("F11", "Escape", "Return", "R").
void PushKey(const std::string& name, bool repeat = false, bool shift = false);
void PushQuit();
// The window gaining or losing the keyboard focus.
void PushFocus(bool gained);
// What the window system did to the window itself.
enum class WindowChange { Exposed, Hidden, Shown, Minimised, Restored };
void PushWindowChange(WindowChange change);

// A virtual game controller (SDL's virtual joystick), plugged in as a real
// one would be: SDL announces it, and its buttons and sticks send controller
// events. -1 when SDL cannot make one.
int AttachVirtualPad();
// Buttons by SDL's game controller names ("a", "start", "dpup"); the left
// stick's axes from -1 to 1 (y down).
bool SetVirtualPadButton(int pad, const std::string& button, bool down);
bool SetVirtualPadStick(int pad, float x, float y);
void DetachVirtualPad(int pad);

}  // namespace platform::events
