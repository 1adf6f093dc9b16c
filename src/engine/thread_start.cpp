/*
 * Starts threads and catches the std::system_error of a failed start, after which the work either
 * runs on the caller or the process ends.
 */
#include "engine/thread_start.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/log.h"

namespace engine {

std::thread StartOrRunHere(std::function<void()> work, const char* what) {
    try {
        // Copied, not moved, because the handler still needs the work if the constructor throws.
        return std::thread(work);
    } catch (const std::system_error& e) {
        static std::atomic<bool> told{false};
        // exchange returns the old value, so only one of several failing threads logs.
        if (!told.exchange(true))
            Log::Warning(std::string("no thread could be started for ") + what + " (" + e.what() +
                         "); such work runs on the calling thread");
        work();
        return {};
    }
}

std::thread StartOrEnd(std::function<void()> work, const char* what) {
    try {
        return std::thread(std::move(work));
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "crease: error: no thread could be started for %s (%s); the game ends\n",
                     what, e.what());
        // _Exit skips destructors and exit handlers and may not flush streams.
        std::fflush(stderr);
        std::_Exit(1);
    }
}

}  // namespace engine
