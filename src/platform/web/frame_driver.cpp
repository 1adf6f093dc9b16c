// The browser's frame loop: the page's frame callback runs one frame at a time
// and the tab never blocks. The state dump is handed to the page on request.
#include <emscripten.h>

#include <string>
#include <utility>

#include "platform/backends.h"

extern "C" void crease_link_sdl_helpers();  // page/library.js

namespace platform {
namespace {

std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}

std::function<std::string()>& Dumper() {
    static std::function<std::string()> dump;
    return dump;
}

int g_framesDriven = 0;

void OneFrame() {
    ++g_framesDriven;
    if (!Frame()()) {
        emscripten_cancel_main_loop();
        EM_ASM(if (Module.creaseStopped) Module.creaseStopped(););
    }
}

}  // namespace

void DriveFrames(std::function<bool()> frame) {
    crease_link_sdl_helpers();
    Frame() = std::move(frame);
    // 0: at the display's rate (requestAnimationFrame). True: main() leaves
    // here and never returns, so what it holds on its stack stays as it is.
    EM_ASM(Module.creaseLooping = true;);  // the page's sign that the game started
    emscripten_set_main_loop(OneFrame, 0, true);
}

void PublishStateDump(std::function<std::string()> dump) {
    Dumper() = std::move(dump);
}

// How many frames the page's frame callback has run: a cheap clock for the
// page's tests, which would otherwise dump the whole state to count frames.
extern "C" EMSCRIPTEN_KEEPALIVE int crease_frames_driven() {
    return g_framesDriven;
}

}  // namespace platform

// window.creaseDumpState() in the page; the text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* crease_dump_state() {
    static std::string text;
    text = platform::Dumper() ? platform::Dumper()() : std::string("null");
    return text.c_str();
}
