// Any text given with --script is either a script or one error line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = app::InputScript::Parse(text, "s.txt", &error);
    if (!script) {
        if (error.rfind("s.txt:", 0) != 0) std::abort();  // names the file and line
        return 0;
    }
    // The commands come out ordered by frame, and every frame's queries answer.
    std::uint64_t last = 0;
    for (const app::ScriptCommand& c : script->commands()) {
        if (c.frame < last) std::abort();
        last = c.frame;
        script->QuitsAt(c.frame);
        script->OutputsAt(c.frame);
    }
    return 0;
}
