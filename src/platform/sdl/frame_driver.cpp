// The desktop's frame loop: the game paces itself (vsync or its own sleep).
#include "platform/backends.h"

namespace platform {

void DriveFrames(std::function<bool()> frame) {
    while (frame()) {
    }
}

void PublishStateDump(std::function<std::string()>) {}

}  // namespace platform
