/*
 * The default wait sleeps the whole time, as it watches no events.
 */
#include "engine/backend.h"

#include <chrono>
#include <thread>

namespace engine {

void Backend::WaitForEvent(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace engine
