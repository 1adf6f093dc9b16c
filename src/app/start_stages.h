// CREASE_TRACE_STARTUP=1 prints each stage of the start as it ends, in
// microseconds since the epoch (so that bench/startup can subtract the time
// it started the process): where the time before the first frame goes.
#pragma once

namespace app {

void StartStageDone(const char* stage);

}  // namespace app
