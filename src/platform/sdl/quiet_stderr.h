// Silences stderr for a scope. System libraries below SDL (sound, window
// systems) print pages of complaints when a device is missing; SDL reports the
// reason through SDL_GetError as well, and that is what the game logs.
#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace platform {

class QuietStderr {
  public:
    QuietStderr() : saved_(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_;
};

}  // namespace platform
