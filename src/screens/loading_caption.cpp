/*
 * Turns a clock value into a caption whose dots cycle: 2.5 gives three, 3.5 four, 4.0 none again.
 */
#include "screens/loading_caption.h"

#include <cmath>

namespace crease {

int LoadingDots(float timerCount) {
    const float r = std::fmod(timerCount, 4.0f);
    return static_cast<int>(std::ceil(r));
}

std::string LoadingCaption(const std::string& rowText, float timerCount) {
    return rowText + " " + std::string(static_cast<size_t>(LoadingDots(timerCount)), '.');
}

}  // namespace crease
