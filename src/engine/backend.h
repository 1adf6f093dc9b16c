// The narrow interface between the engine and a back end (a window with SDL,
// or an offscreen surface for headless runs). Only back ends know SDL.
#pragma once

#include <string>

#include "engine/draw_list.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/texture.h"

namespace engine {

class Backend {
  public:
    virtual ~Backend() = default;
    // Reads the window's events into this frame's input (pointer went down /
    // held / went up, position, keys). Returns false once the user asked to quit.
    virtual bool PollEvents(Input& input) = 0;
    // The drawing surface in pixels.
    virtual Screen ScreenSize() const = 0;
    // Clears and draws the list (sorted by the caller).
    virtual void Render(const DrawList& list) = 0;
    // What Render drew, before Present.
    virtual Image ReadPixels() = 0;
    virtual void Present() = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual bool fullscreen() const = 0;

    // For a loop that draws only when the picture changed: whether the
    // window system lost what was presented (exposed, resized) since the
    // last call; whether anything of the window can be seen at all.
    virtual bool TakeRedrawRequest() { return false; }
    virtual bool visible() const { return true; }
    // Sleeps until an event arrives or `seconds` pass, leaving the event queued.
    virtual void WaitForEvent(double seconds);
};

}  // namespace engine
