// The input script: pointer presses, drags and releases, window size and
// focus changes, state dumps, screenshots and the end of the run, each at a
// numbered frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input.h"
#include "engine/pad.h"

namespace engine {
class World;
}

namespace app {

struct ScriptCommand {
    enum class Kind { Down, Move, Up, Wheel, Key, Pad, Dump, Shot, Quit, Size, Focus, Drop };
    std::uint64_t frame = 0;
    Kind kind = Kind::Quit;
    bool world = true;  // pointer coordinates in world units (else screen pixels)
    float x = 0, y = 0;
    float notches = 0;          // wheel: positive away from the player
    int width = 0, height = 0;  // size
    bool focused = true;        // focus: gained (true) or lost
    std::string path;           // dump and shot
    engine::Key key = engine::Key::Other;
    bool shift = false;  // key: held with Shift ("key shift+tab")
    engine::PadButton padButton = engine::PadButton::A;  // pad
    int line = 0;  // in the script file, from 1
};

class InputScript {
  public:
    // Parses a whole script; on a malformed line returns nullopt with
    // "FILE:LINE: what is wrong" in `error`.
    static std::optional<InputScript> Parse(const std::string& text, const std::string& fileName,
                                            std::string* error);
    static std::optional<InputScript> Load(const std::string& path, std::string* error);

    const std::vector<ScriptCommand>& commands() const { return commands_; }

    // Start of a frame: applies the pointer commands of `frame` in file order
    // (world points go through the main camera). Returns false when the script
    // ends the run at this frame (before it runs).
    bool ApplyFrameStart(std::uint64_t frame, engine::World& world) const;
    // Whether the run ends at the start of `frame`.
    bool QuitsAt(std::uint64_t frame) const;
    // The size commands of `frame`, in file order (the frame loop resizes
    // the back end before the frame's input).
    std::vector<const ScriptCommand*> ResizesAt(std::uint64_t frame) const;
    // The dump and shot commands of `frame`, in file order.
    std::vector<const ScriptCommand*> OutputsAt(std::uint64_t frame) const;

  private:
    using Iterator = std::vector<ScriptCommand>::const_iterator;
    std::pair<Iterator, Iterator> CommandsAt(std::uint64_t frame) const;

    std::vector<ScriptCommand> commands_;  // sorted by frame, file order within a frame
};

}  // namespace app
