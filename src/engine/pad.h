// Gamepads: what each button means, as keys, and the pads' held buttons and
// left sticks turned into key presses that repeat while held, like a key.
//
// Every pad acts as the same player: a button counts as held while any pad
// holds it. The window back end feeds SDL's game controller events in; the
// input script's `pad` command goes through the same table.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "engine/input.h"

namespace engine {

enum class PadButton { A, B, X, Y, Start, Back, Up, Down, Left, Right, LB, RB };
inline constexpr int kPadButtonCount = 12;

struct PadBinding {
    PadButton button;
    std::string_view name;  // the input script's name
    Key key;
    bool shift = false;  // pressed as Shift+key
};

// A as Enter, B as Esc, X as Space, Y as Tab and Back as Shift+Tab (to and
// from the in-level buttons), the d-pad as the arrows, the shoulders as Q
// and E (they turn the cut line), Start as the menu key (the level select).
inline constexpr PadBinding kPadBindings[] = {
    {PadButton::A, "a", Key::Enter},        {PadButton::B, "b", Key::Escape},
    {PadButton::X, "x", Key::Space},        {PadButton::Y, "y", Key::Tab},
    {PadButton::Start, "start", Key::Menu}, {PadButton::Back, "back", Key::Tab, true},
    {PadButton::Up, "up", Key::Up},         {PadButton::Down, "down", Key::Down},
    {PadButton::Left, "left", Key::Left},   {PadButton::Right, "right", Key::Right},
    {PadButton::LB, "lb", Key::Q},          {PadButton::RB, "rb", Key::E},
};

constexpr const PadBinding& BindingOf(PadButton b) {
    for (const PadBinding& binding : kPadBindings)
        if (binding.button == b) return binding;
    return kPadBindings[0];
}

std::optional<PadButton> PadButtonNamed(std::string_view name);

// One press of a pad button, as this frame's key.
void PressPadButton(Input& input, PadButton b);

// The held state of every pad and the repeats of the buttons held.
class PadInput {
  public:
    // The stick's dead zone: a direction is pushed past kStickPress (of the
    // full travel) and let go below kStickRelease, so a stick resting near
    // the edge does not chatter.
    static constexpr float kStickPress = 0.5f;
    static constexpr float kStickRelease = 0.3f;
    // A held direction repeats after kRepeatDelay, then every kRepeatEvery.
    static constexpr double kRepeatDelay = 0.4;
    static constexpr double kRepeatEvery = 0.12;

    void ButtonDown(std::int32_t pad, PadButton b, double now, Input& input);
    void ButtonUp(std::int32_t pad, PadButton b);
    // The left stick of one pad, each axis -1..1 with y down (SDL's way).
    void Stick(std::int32_t pad, float x, float y, double now, Input& input);
    // A pad went away: what it held is let go.
    void Remove(std::int32_t pad);
    // Presses again every direction held long enough.
    void Repeat(double now, Input& input);

    bool Held(PadButton b) const;

  private:
    struct Pad {
        std::array<bool, kPadButtonCount> buttons{};  // d-pad and buttons
        std::array<bool, 4> stick{};                  // up, down, left, right
    };
    struct Repeating {
        double next = 0;
    };
    // Presses `b` (into `input`) when it became held, stops its repeat when let go.
    void Changed(PadButton b, bool wasHeld, double now, Input* input);

    std::map<std::int32_t, Pad> pads_;
    std::map<int, Repeating> repeats_;  // by button, while held
};

}  // namespace engine
