/*
 * An atomic flag picks one of two constant looks, so a returned reference stays valid after a
 * switch.
 */
#include "engine/focus_ring.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<bool> g_highContrast{false};
}

void SetHighContrastFocusRing(bool high) {
    g_highContrast.store(high);
}

const FocusRingLook& CurrentFocusRing() {
    return g_highContrast.load() ? kFocusRingHighContrast : kFocusRing;
}

}  // namespace engine
