/*
 * Merges queued mouse and finger events into one pointer, in queue order. A press makes its source
 * the owner until release, and other sources' presses, moves and releases are dropped meanwhile.
 * Each call applies at most one press or release, so a tap queued whole shows as down in one call
 * and up in the next.
 */
#include "platform/sdl/pointer_merger.h"

namespace platform {

void PointerMerger::ApplyFrame(engine::PointerState& pointer) {
    bool edgeThisFrame = false;
    while (!queue_.empty()) {
        const PointerEvent e = queue_.front();
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                if (pressed_) break;  // another source holds the pointer
                // Returning skips the pop below, so this event waits for the next call; a break
                // would discard it.
                if (edgeThisFrame) return;
                pressed_ = true;
                owner_ = e.source;
                finger_ = e.finger;
                pointer.wentDown = true;
                pointer.held = true;
                pointer.position = engine::ReachablePointerPosition(e.position, pointer.position);
                edgeThisFrame = true;
                break;
            case PointerEvent::Kind::Move:
                // The mouse also moves the pointer while hovering; a finger
                // only exists while it touches.
                if ((pressed_ && Owns(e)) || (!pressed_ && e.source == PointerSource::Mouse))
                    pointer.position =
                        engine::ReachablePointerPosition(e.position, pointer.position);
                break;
            case PointerEvent::Kind::Up:
                if (!pressed_ || !Owns(e)) break;
                if (edgeThisFrame) return;
                pressed_ = false;
                pointer.wentUp = true;
                pointer.held = false;
                pointer.position = engine::ReachablePointerPosition(e.position, pointer.position);
                edgeThisFrame = true;
                break;
            // Ends the press whoever owns it, and leaves the position where it was.
            case PointerEvent::Kind::Lost:
                if (!pressed_) break;
                if (edgeThisFrame) return;
                pressed_ = false;
                pointer.wentUp = true;
                pointer.held = false;
                edgeThisFrame = true;
                break;
        }
        queue_.pop_front();
    }
}

}  // namespace platform
