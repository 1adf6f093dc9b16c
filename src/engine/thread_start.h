// Starting a thread when the process may have none to give (a small address
// space, a thread limit): std::thread then throws, and a thread left
// joinable behind would abort the game. These never throw.
#pragma once

#include <functional>
#include <thread>

namespace engine {

// `work` on a new thread; when none can be started, `work` runs on the
// calling thread before this returns (and the thread returned is empty).
// The first such fall-back of a run says so in one log line, naming `what`.
std::thread StartOrRunHere(std::function<void()> work, const char* what);

// `work` on a new thread; when none can be started, the game ends at once
// with one line and exit code 1 (for work that must not run on the caller,
// which may hold a lock the work needs).
std::thread StartOrEnd(std::function<void()> work, const char* what);

}  // namespace engine
