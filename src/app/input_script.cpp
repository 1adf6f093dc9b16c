/*
 * Turns the text of an input script into commands sorted by frame, then plays them into the world
 * one frame at a time. Loading reads the whole file and hands it to the parser, which gives up on
 * the entire script at the first malformed line. The per-frame queries rest on one binary search
 * over the sorted list and change nothing in the script, so frames can be asked for repeatedly and
 * in any order. Pointer, key, pad, drop and focus commands go straight into the world's input,
 * while size, dump and shot commands are only handed back for the caller to carry out.
 */
#include "app/input_script.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

#include "app/cli.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/pad.h"
#include "engine/world.h"

namespace app {
namespace {

// Stream extraction treats any run of blanks or tabs as one separator, and the carriage return of
// a CRLF line too, so no word is ever empty. A blank line gives an empty list.
std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Parses one line; false with the reason when it is malformed.
bool ParseLine(const std::vector<std::string>& w, ScriptCommand* cmd, std::string* why) {
    // The caller must pass at least one word, since w[0] is read unchecked; Parse skips lines
    // without words.
    long long frame = 0;
    if (!ParseInt(w[0], &frame) || frame < 0) {
        *why = "expected a frame number (0 or more) first, got '" + w[0] + "'";
        return false;
    }
    cmd->frame = static_cast<std::uint64_t>(frame);
    if (w.size() < 2) {
        *why = "missing command after the frame number";
        return false;
    }
    const std::string& verb = w[1];
    if (verb == "down" || verb == "move" || verb == "up") {
        cmd->kind = verb == "down"   ? ScriptCommand::Kind::Down
                    : verb == "move" ? ScriptCommand::Kind::Move
                                     : ScriptCommand::Kind::Up;
        // The count covers the frame and the verb as well: "12 down s 100 200" is five words. It
        // is tested before w[2] to w[4] are read.
        if (w.size() != 5) {
            *why = "'" + verb + "' expects: w|s X Y";
            return false;
        }
        if (w[2] != "w" && w[2] != "s") {
            *why = "'" + verb + "' expects w (world) or s (screen), got '" + w[2] + "'";
            return false;
        }
        cmd->world = w[2] == "w";
        double x = 0, y = 0;
        // Converting a double beyond float's range has no defined result, so larger magnitudes,
        // infinity included, are refused before the casts below.
        constexpr double kFloatMax = std::numeric_limits<float>::max();
        if (!ParseDouble(w[3], &x) || !ParseDouble(w[4], &y) || std::fabs(x) > kFloatMax ||
            std::fabs(y) > kFloatMax) {
            *why = "'" + verb + "' expects two numbers, got '" + w[3] + " " + w[4] + "'";
            return false;
        }
        cmd->x = static_cast<float>(x);
        cmd->y = static_cast<float>(y);
        return true;
    }
    if (verb == "wheel") {
        // The mouse moves there without a button, then the wheel turns.
        cmd->kind = ScriptCommand::Kind::Wheel;
        // The count comes first in the condition, so w[2] is read only when all six words are
        // there.
        if (w.size() != 6 || (w[2] != "w" && w[2] != "s")) {
            *why = "'wheel' expects: w|s X Y NOTCHES";
            return false;
        }
        cmd->world = w[2] == "w";
        double x = 0, y = 0, n = 0;
        if (!ParseDouble(w[3], &x) || !ParseDouble(w[4], &y) || !ParseDouble(w[5], &n)) {
            *why = "'wheel' expects three numbers after " + w[2];
            return false;
        }
        cmd->x = static_cast<float>(x);
        cmd->y = static_cast<float>(y);
        // NaN compares false with everything and would pass the range test alone, hence the
        // separate finite test. Exactly 1000 and -1000 are accepted.
        if (!std::isfinite(n) || std::fabs(n) > 1000) {
            *why = "'wheel' expects a number of notches between -1000 and 1000";
            return false;
        }
        cmd->notches = static_cast<float>(n);
        return true;
    }
    if (verb == "drop") {
        // A file dropped onto the window; the rest of the line is its path.
        cmd->kind = ScriptCommand::Kind::Drop;
        // A path with a space arrives as more than three words and is refused here rather than cut
        // short.
        if (w.size() != 3) {
            *why = "'drop' expects one path (without spaces)";
            return false;
        }
        cmd->path = w[2];
        return true;
    }
    if (verb == "dump" || verb == "shot") {
        cmd->kind = verb == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Shot;
        if (w.size() != 3) {
            *why = "'" + verb + "' expects one path (without spaces)";
            return false;
        }
        cmd->path = w[2];
        return true;
    }
    if (verb == "key") {
        cmd->kind = ScriptCommand::Kind::Key;
        static constexpr std::pair<std::string_view, engine::Key> kKeys[] = {
            {"escape", engine::Key::Escape}, {"enter", engine::Key::Enter},
            {"space", engine::Key::Space},   {"tab", engine::Key::Tab},
            {"left", engine::Key::Left},     {"right", engine::Key::Right},
            {"up", engine::Key::Up},         {"down", engine::Key::Down},
            {"pageup", engine::Key::PageUp}, {"pagedown", engine::Key::PageDown},
            {"r", engine::Key::R},           {"h", engine::Key::H},
            {"c", engine::Key::C},           {"q", engine::Key::Q},
            {"e", engine::Key::E},           {"menu", engine::Key::Menu}};
        // With a wrong number of words the name stays empty, matches no key and ends in the same
        // error as an unknown name.
        std::string_view name = w.size() == 3 ? std::string_view(w[2]) : std::string_view();
        constexpr std::string_view kShift = "shift+";
        // substr clamps to the length of the name, so names shorter than the prefix simply differ
        // from it. "shift+tab" sets shift and leaves "tab" to look up; "shift+" alone leaves an
        // empty name, which is refused.
        if (name.substr(0, kShift.size()) == kShift) {
            cmd->shift = true;
            name.remove_prefix(kShift.size());
        }
        for (const auto& [known, key] : kKeys)
            if (!name.empty() && name == known) {
                cmd->key = key;
                return true;
            }
        // The list is built from the table, so a key added there appears in the message too.
        std::string names;
        for (const auto& [known, key] : kKeys) names += (names.empty() ? "" : ", ") + std::string(known);
        *why = "'key' expects one of " + names + ", each may follow shift+";
        return false;
    }
    if (verb == "pad") {
        // A gamepad button, as the window turns it into a key.
        cmd->kind = ScriptCommand::Kind::Pad;
        // A wrong word count and an unknown button both end as an empty optional and share the
        // error below.
        const std::optional<engine::PadButton> b =
            w.size() == 3 ? engine::PadButtonNamed(w[2]) : std::nullopt;
        if (b) {
            cmd->padButton = *b;
            return true;
        }
        std::string names;
        for (const engine::PadBinding& known : engine::kPadBindings)
            names += (names.empty() ? "" : ", ") + std::string(known.name);
        *why = "'pad' expects one of " + names;
        return false;
    }
    if (verb == "quit") {
        cmd->kind = ScriptCommand::Kind::Quit;
        if (w.size() != 2) {
            *why = "'quit' takes nothing after it";
            return false;
        }
        return true;
    }
    if (verb == "size") {
        cmd->kind = ScriptCommand::Kind::Size;
        // ParseSize writes the width and height straight into the command.
        if (w.size() != 3 || !ParseSize(w[2], &cmd->width, &cmd->height)) {
            *why = "'size' expects WIDTHxHEIGHT";
            return false;
        }
        return true;
    }
    if (verb == "focus") {
        cmd->kind = ScriptCommand::Kind::Focus;
        if (w.size() != 3 || (w[2] != "lost" && w[2] != "gained")) {
            *why = "'focus' expects lost or gained";
            return false;
        }
        cmd->focused = w[2] == "gained";
        return true;
    }
    *why = "unknown command '" + verb +
           "' (expected down, move, up, wheel, key, pad, size, focus, drop, dump,"
           " shot or quit)";
    return false;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& fileName,
                                              std::string* error) {
    InputScript script;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++lineNo;
        // A '#' starts a comment anywhere in a line, even inside a word, so a path cannot contain
        // one.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> words = SplitWords(line);
        if (words.empty()) continue;
        // A fresh command for each line, so fields its verb does not set keep their defaults.
        ScriptCommand cmd;
        cmd.line = lineNo;
        std::string why;
        if (!ParseLine(words, &cmd, &why)) {
            if (error) *error = fileName + ":" + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        }
        script.commands_.push_back(std::move(cmd));
    }
    // CommandsAt needs this order. The sort must be stable: a down and an up both at frame 5 keep
    // their file order, and swapping them would leave the pointer held.
    std::stable_sort(
        script.commands_.begin(), script.commands_.end(),
        [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
    // A folder opens as a stream too and reads as nothing: an empty script.
    std::error_code ec;
    // The error_code overload does not throw; a missing path counts as no folder and fails at the
    // opening below.
    if (std::filesystem::is_directory(path, ec)) {
        if (error) *error = path + ": is a folder, not an input script";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot read the input script";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        if (error) *error = path + ": cannot read the input script";
        return std::nullopt;
    }
    // An empty file arrives as an empty string and gives a valid script without commands.
    return Parse(text.str(), path, error);
}

bool InputScript::ApplyFrameStart(std::uint64_t frame, engine::World& world) const {
    // Checked before anything is applied: with "10 down s 1 1" and "10 quit", the press never
    // reaches the world, whichever line comes first.
    if (QuitsAt(frame)) return false;
    const auto [first, last] = CommandsAt(frame);
    engine::PointerState& pointer = world.input.pointer;
    for (auto it = first; it != last; ++it) {
        const ScriptCommand& c = *it;
        if (c.kind == ScriptCommand::Kind::Key) {
            world.input.keysDown.push_back(c.key);
            // Set but never cleared here, so one shifted key marks Shift as held for every key of
            // the frame.
            if (c.shift) world.input.shiftHeld = true;
            continue;
        }
        if (c.kind == ScriptCommand::Kind::Pad) {
            engine::PressPadButton(world.input, c.padButton);
            continue;
        }
        if (c.kind == ScriptCommand::Kind::Drop) {
            world.input.droppedFiles.push_back(c.path);
            continue;
        }
        if (c.kind == ScriptCommand::Kind::Focus) {
            // There is one focus slot, so the last focus command of a frame wins.
            world.input.focus = c.focused ? engine::FocusChange::Gained : engine::FocusChange::Lost;
            continue;
        }
        if (c.kind != ScriptCommand::Kind::Down && c.kind != ScriptCommand::Kind::Move &&
            c.kind != ScriptCommand::Kind::Up && c.kind != ScriptCommand::Kind::Wheel)
            continue;
        engine::Vector2 position{c.x, c.y};
        // World points are projected at z = 0 through the camera as it stands at this frame, so
        // the pixel they hit depends on where the camera is by then.
        if (c.world) {
            const engine::Camera* camera = world.mainCamera();
            if (!camera) {
                engine::Log::Error("script line " + std::to_string(c.line) +
                                   ": no camera to place a world point, command skipped");
                // Only this command is dropped: the pointer keeps its position and held state, and
                // the run goes on.
                continue;
            }
            const engine::Vector3 s = camera->WorldToScreenPoint({c.x, c.y, 0});
            position = {s.x, s.y};
        }
        // The previous position is an input here, so each command builds on the one before it in
        // the frame.
        pointer.position = engine::ReachablePointerPosition(position, pointer.position);
        switch (c.kind) {
            // A down and an up in the same frame leave both wentDown and wentUp set, with held
            // false.
            case ScriptCommand::Kind::Down:
                pointer.wentDown = true;
                pointer.held = true;
                break;
            // A move is a drag: it holds the pointer even when no down came before, but does not
            // report a new press.
            case ScriptCommand::Kind::Move:
                pointer.held = true;
                break;
            case ScriptCommand::Kind::Up:
                pointer.wentUp = true;
                pointer.held = false;
                break;
            case ScriptCommand::Kind::Wheel:
                // Notches add up within a frame: 2 and then -1 turn the wheel by 1. The held state
                // is left alone.
                world.input.wheel += c.notches;
                break;
            default:
                break;
        }
    }
    return true;
}

bool InputScript::QuitsAt(std::uint64_t frame) const {
    const auto [first, last] = CommandsAt(frame);
    return std::any_of(first, last,
                       [](const ScriptCommand& c) { return c.kind == ScriptCommand::Kind::Quit; });
}

// The pointers lead into this script's own list, so they must not outlive it.
std::vector<const ScriptCommand*> InputScript::ResizesAt(std::uint64_t frame) const {
    std::vector<const ScriptCommand*> out;
    const auto [first, last] = CommandsAt(frame);
    for (auto it = first; it != last; ++it)
        if (it->kind == ScriptCommand::Kind::Size) out.push_back(&*it);
    return out;
}

std::vector<const ScriptCommand*> InputScript::OutputsAt(std::uint64_t frame) const {
    std::vector<const ScriptCommand*> out;
    const auto [first, last] = CommandsAt(frame);
    for (auto it = first; it != last; ++it)
        if (it->kind == ScriptCommand::Kind::Dump || it->kind == ScriptCommand::Kind::Shot)
            out.push_back(&*it);
    return out;
}

std::pair<InputScript::Iterator, InputScript::Iterator> InputScript::CommandsAt(
    std::uint64_t frame) const {
    // Finds the first command at or after the frame. With frames 2, 5, 5, 9, asking for 5 gives
    // the two middle commands; asking for 6 stops at 9 and gives an empty range.
    const auto first =
        std::lower_bound(commands_.begin(), commands_.end(), frame,
                         [](const ScriptCommand& c, std::uint64_t f) { return c.frame < f; });
    auto last = first;
    while (last != commands_.end() && last->frame == frame) ++last;
    return {first, last};
}

}  // namespace app
