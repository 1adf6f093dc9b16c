// The prefix that runs a command under its own virtual X server. xvfb-run -a
// takes the first free display from its start number, and two runs starting
// at once from the same number (tests in parallel, other checkouts testing
// at the same time) can pick the same one and fail; each run here starts its
// search from a number of its own.
#pragma once

#include <unistd.h>

#include <atomic>
#include <string>

namespace crease::testing {

inline std::string XvfbRun(const std::string& screen) {
    static std::atomic<unsigned> calls{0};
    const unsigned spread = (static_cast<unsigned>(getpid()) * 7919u + calls++ * 104729u) % 20000u;
    return "xvfb-run -a -n " + std::to_string(100 + spread) + " -s '-screen 0 " + screen + "' ";
}

}  // namespace crease::testing
