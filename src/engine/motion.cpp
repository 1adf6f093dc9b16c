/*
 * Keeps the preference in one atomic flag, so threads can set and read it without a data race.
 */
#include "engine/motion.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<bool> g_reduceMotion{false};
}  // namespace

void SetReduceMotion(bool reduce) {
    g_reduceMotion = reduce;
}
bool ReduceMotion() {
    return g_reduceMotion;
}
float TweenDurationScale() {
    return g_reduceMotion ? kReducedTweenDurationScale : 1.0f;
}

}  // namespace engine
