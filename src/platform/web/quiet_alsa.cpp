// The browser has no ALSA to silence (and no dlopen): nothing to do.
#include "platform/sdl/quiet_alsa.h"

namespace platform {

QuietAlsa::QuietAlsa() = default;
QuietAlsa::~QuietAlsa() = default;

}  // namespace platform
