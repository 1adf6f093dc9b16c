// Silences ALSA's own complaints for a scope. Without a sound card the ALSA
// library prints a page of them while SDL probes it; SDL reports the reason
// through SDL_GetError as well. It touches nothing but ALSA (stderr stays
// open for everything else), so it is safe while other threads write there.
#pragma once

namespace platform {

class QuietAlsa {
  public:
    QuietAlsa();  // does nothing when the ALSA library is not installed
    ~QuietAlsa();
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

  private:
    void* library_ = nullptr;
    void* setHandler_ = nullptr;
};

}  // namespace platform
