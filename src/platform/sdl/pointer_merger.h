// Merges mouse and touch into the engine's one primary pointer. Free of SDL so
// that its rules can be tested directly: the window back end translates SDL
// events into PointerEvents (already in drawable pixels) and pushes them here.
#pragma once

#include <cstdint>
#include <deque>

#include "engine/input.h"

namespace platform {

enum class PointerSource { Mouse, Touch };

struct PointerEvent {
    // Lost: the window lost the focus; a press it holds ends where the pointer is.
    enum class Kind { Down, Move, Up, Lost } kind = Kind::Move;
    PointerSource source = PointerSource::Mouse;
    std::int64_t finger = 0;  // touch finger id; 0 for the mouse
    engine::Vector2 position;
};

class PointerMerger {
  public:
    void Push(const PointerEvent& event) { queue_.push_back(event); }
    // Applies the queued events to this frame's pointer (whose went-down and
    // went-up flags the caller has cleared). The first source to press owns
    // the pointer until it releases; other fingers and the mouse are ignored
    // meanwhile. At most one press or release is applied per frame: a click
    // faster than a frame is still seen as down in one frame and up in the next.
    void ApplyFrame(engine::PointerState& pointer);
    bool pressed() const { return pressed_; }
    size_t pending() const { return queue_.size(); }

  private:
    bool Owns(const PointerEvent& e) const { return e.source == owner_ && e.finger == finger_; }

    std::deque<PointerEvent> queue_;
    bool pressed_ = false;
    PointerSource owner_ = PointerSource::Mouse;
    std::int64_t finger_ = 0;
};

}  // namespace platform
