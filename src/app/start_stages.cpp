/*
 * Prints a wall-clock timestamp to stderr for each reported startup stage; the environment
 * variable is read once, at the first call, so later changes to it have no effect.
 */
#include "app/start_stages.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace app {

void StartStageDone(const char* stage) {
    static const bool on = std::getenv("CREASE_TRACE_STARTUP") != nullptr;
    if (!on) return;
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    std::fprintf(stderr, "crease: startup: stage %s done at %lld\n", stage,
                 static_cast<long long>(us));
}

}  // namespace app
