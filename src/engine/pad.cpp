#include "engine/pad.h"

#include <cmath>
#include <iterator>

namespace engine {
namespace {

constexpr PadButton kStickWays[4] = {PadButton::Up, PadButton::Down, PadButton::Left,
                                     PadButton::Right};

int Index(PadButton b) {
    return static_cast<int>(b);
}

// The d-pad and the shoulders repeat while held, as their keys do; the other
// buttons press once.
bool Repeats(PadButton b) {
    return RepeatsWhenHeld(BindingOf(b).key);
}

}  // namespace

std::optional<PadButton> PadButtonNamed(std::string_view name) {
    for (const PadBinding& b : kPadBindings)
        if (b.name == name) return b.button;
    return std::nullopt;
}

void PressPadButton(Input& input, PadButton b) {
    const PadBinding& binding = BindingOf(b);
    input.keysDown.push_back(binding.key);
    input.keysFromPad = true;
    if (binding.shift) input.shiftHeld = true;
}

bool PadInput::Held(PadButton b) const {
    for (const auto& [id, pad] : pads_) {
        if (pad.buttons[static_cast<std::size_t>(Index(b))]) return true;
        for (int w = 0; w < 4; ++w)
            if (kStickWays[w] == b && pad.stick[static_cast<std::size_t>(w)]) return true;
    }
    return false;
}

void PadInput::Changed(PadButton b, bool wasHeld, double now, Input* input) {
    const bool held = Held(b);
    if (held == wasHeld) return;  // another pad holds it too
    if (!held) {
        repeats_.erase(Index(b));
        return;
    }
    if (input) PressPadButton(*input, b);
    if (Repeats(b)) repeats_[Index(b)].next = now + kRepeatDelay;
}

void PadInput::ButtonDown(std::int32_t pad, PadButton b, double now, Input& input) {
    const bool was = Held(b);
    pads_[pad].buttons[static_cast<std::size_t>(Index(b))] = true;
    Changed(b, was, now, &input);
}

void PadInput::ButtonUp(std::int32_t pad, PadButton b) {
    const bool was = Held(b);
    auto it = pads_.find(pad);
    if (it == pads_.end()) return;
    it->second.buttons[static_cast<std::size_t>(Index(b))] = false;
    Changed(b, was, 0, nullptr);
}

void PadInput::Stick(std::int32_t pad, float x, float y, double now, Input& input) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    // Along each way: pushed past the press point, or still past the release
    // point if it was pushed already.
    const float along[4] = {-y, y, -x, x};
    for (int w = 0; w < 4; ++w) {
        const PadButton b = kStickWays[w];
        const bool was = Held(b);
        bool& way = pads_[pad].stick[static_cast<std::size_t>(w)];
        way = way ? along[w] > kStickRelease : along[w] > kStickPress;
        Changed(b, was, now, &input);
    }
}

void PadInput::Remove(std::int32_t pad) {
    auto it = pads_.find(pad);
    if (it == pads_.end()) return;
    pads_.erase(it);
    for (auto r = repeats_.begin(); r != repeats_.end();)
        r = Held(static_cast<PadButton>(r->first)) ? std::next(r) : repeats_.erase(r);
}

void PadInput::Repeat(double now, Input& input) {
    for (auto& [button, r] : repeats_) {
        if (now < r.next) continue;
        PressPadButton(input, static_cast<PadButton>(button));
        // One press per frame at most: a slow frame does not pile presses up.
        r.next = (now - r.next > kRepeatEvery ? now : r.next) + kRepeatEvery;
    }
}

}  // namespace engine
